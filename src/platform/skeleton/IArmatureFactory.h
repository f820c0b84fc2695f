#pragma once

#include <memory>
#include <string>

#include "platform/json/Json.h"

namespace pelloria::platform {

class Armature;
class TextureAtlas;

// The skeletal-animation library's factory: skeleton data and atlases by name, and armatures
// built from them. The game ships no animation, so the one realization is a small one.
class IArmatureFactory {
 public:
  virtual ~IArmatureFactory() = default;
  // False, with nothing added, for data that are no skeleton.
  virtual bool addSkeletonData(const std::string& name, const json::Value& skeleton) = 0;
  virtual void removeSkeletonData(const std::string& name) = 0;
  virtual void addTextureAtlas(const std::string& name, std::shared_ptr<TextureAtlas> atlas) = 0;
  virtual void removeTextureAtlas(const std::string& name) = 0;
  // Null when the skeleton or the atlas is not there or holds no armature of that name.
  virtual std::shared_ptr<Armature> buildArmature(const std::string& armatureName, const std::string& skeletonName,
                                                  const std::string& atlasName) const = 0;
};

}  // namespace pelloria::platform
