#pragma once

#include <memory>
#include <string>

#include "platform/json/Json.h"

namespace pelloria::platform {
class Armature;
class TextureAtlas;
}  // namespace pelloria::platform

namespace pelloria {

class IResource;

// Loads skeletal-animation libraries (a skeleton with the atlas of its parts) and builds
// animated figures from them, advanced on every frame.
class ISkeletalAnimationManager {
 public:
  static constexpr const char* NAME = "com.quorvia.core.animation::ISkeletalAnimationManager";

  virtual ~ISkeletalAnimationManager() = default;
  virtual void initialize() = 0;
  virtual void destroy() = 0;
  // A resource that loads the library's atlas and skeleton and registers them under the name.
  virtual std::shared_ptr<IResource> createLibraryFromUrls(const std::string& name, const std::string& imagePath,
                                                           const std::string& descriptionPath,
                                                           const std::string& skeletonPath) = 0;
  // Unregisters the library and gives back its use of the atlas.
  virtual void removeLibrary(const std::string& name) = 0;
  // False when the skeleton is no skeleton; nothing is registered then.
  virtual bool createAnimation(const std::string& name, std::shared_ptr<platform::TextureAtlas> atlas,
                               const std::string& imagePath, const platform::json::Value& skeleton) = 0;
  // Null when the library holds no armature of that name; a built one goes on the clock.
  virtual std::shared_ptr<platform::Armature> getMovie(const std::string& library, const std::string& armature) = 0;
};

}  // namespace pelloria
