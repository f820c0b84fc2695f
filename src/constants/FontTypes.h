#pragma once

#include <array>

namespace pelloria {

// The five bitmap fonts. Each value is the face name inside "assets/config/fonts/<name>.xml",
// which is how the font registry finds it.
class FontTypes {
 public:
  static constexpr const char* GOLD = "BPReplay-Gold";
  static constexpr const char* PLAIN = "BPReplay-Plain";
  static constexpr const char* PLAIN_SMALL = "BPReplay-Plain-Small";
  static constexpr const char* WITH_SHADOW = "BPReplay-WithShadow";
  static constexpr const char* WITH_SHADOW_SMALL = "BPReplay-WithShadow-Small";
  static constexpr std::array<const char*, 5> ALL = {GOLD, PLAIN, PLAIN_SMALL, WITH_SHADOW, WITH_SHADOW_SMALL};
};

}  // namespace pelloria
