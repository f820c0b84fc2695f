// Any text as a skeleton file: the JSON reader and the library it makes never crash, and
// every armature the skeleton names can be built from it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "core/animation/SkeletalAnimationManager.h"
#include "platform/json/Json.h"
#include "platform/skeleton/ArmatureFactory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto skeleton = pelloria::platform::json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!skeleton.ok()) return 0;
  pelloria::SkeletalAnimationManager::Services services;
  services.factory = std::make_shared<pelloria::platform::ArmatureFactory>();
  pelloria::SkeletalAnimationManager manager(services);
  if (!manager.createAnimation("hero", nullptr, "anim/hero.png", *skeleton.value)) return 0;
  for (const auto& armature : (*skeleton.value)["armature"]) {
    if (!armature.is_object() || !armature.contains("name") || !armature["name"].is_string()) continue;
    if (!manager.getMovie("hero", armature["name"].get<std::string>())) std::abort();
  }
  manager.removeLibrary("hero");
  return 0;
}
