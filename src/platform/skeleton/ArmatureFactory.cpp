/*
 * Keeps only the armature names of each skeleton and uses them to decide whether buildArmature may
 * create a figure.
 */
#include "platform/skeleton/ArmatureFactory.h"

#include "platform/skeleton/Armature.h"

namespace pelloria::platform {

bool ArmatureFactory::addSkeletonData(const std::string& name, const json::Value& skeleton) {
  if (!skeleton.is_object() || !skeleton.contains("armature") || !skeleton["armature"].is_array()) return false;
  std::set<std::string> names;
  // Entries without a text name are skipped, not refused: [{"name": "a"}, {}] registers just "a",
  // and an empty list still registers the skeleton.
  for (const auto& armature : skeleton["armature"])
    if (armature.is_object() && armature.contains("name") && armature["name"].is_string())
      names.insert(armature["name"].get<std::string>());
  // Data under a name already in use replace the old set whole.
  _armatures[name] = std::move(names);
  return true;
}

void ArmatureFactory::addTextureAtlas(const std::string& name, std::shared_ptr<TextureAtlas> atlas) {
  _atlases[name] = std::move(atlas);
}

std::shared_ptr<Armature> ArmatureFactory::buildArmature(const std::string& armatureName,
                                                         const std::string& skeletonName,
                                                         const std::string& atlasName) const {
  const auto skeleton = _armatures.find(skeletonName);
  // The atlas only has to be registered; the armature does not receive it.
  if (skeleton == _armatures.end() || !skeleton->second.contains(armatureName) || !_atlases.contains(atlasName))
    return nullptr;
  return std::make_shared<Armature>(armatureName);
}

}  // namespace pelloria::platform
