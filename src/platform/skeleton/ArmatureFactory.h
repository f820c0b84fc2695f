#pragma once

#include <map>
#include <set>

#include "platform/skeleton/IArmatureFactory.h"

namespace pelloria::platform {

// Skeleton data in the library's JSON form: {"armature": [{"name": ...}, ...]}. An armature is
// built by name while its skeleton and an atlas are registered.
class ArmatureFactory : public IArmatureFactory {
 public:
  bool addSkeletonData(const std::string& name, const json::Value& skeleton) override;
  void removeSkeletonData(const std::string& name) override { _armatures.erase(name); }
  void addTextureAtlas(const std::string& name, std::shared_ptr<TextureAtlas> atlas) override;
  void removeTextureAtlas(const std::string& name) override { _atlases.erase(name); }
  std::shared_ptr<Armature> buildArmature(const std::string& armatureName, const std::string& skeletonName,
                                          const std::string& atlasName) const override;

 private:
  std::map<std::string, std::set<std::string>, std::less<>> _armatures;
  std::map<std::string, std::shared_ptr<TextureAtlas>, std::less<>> _atlases;
};

}  // namespace pelloria::platform
