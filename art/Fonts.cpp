#include "art/Art.h"
#include "assetgen/BitmapFont.h"

namespace pelloria::assetgen {

// Each native size is the largest size the game draws that face at, so glyphs only shrink.
std::vector<FontStyle> fontStyles() {
  FontStyle gold{"BPReplay-Gold", 52, 0xFFF3A0, 0xF5A300, 3.5, 0x6B3A00, 1, 0, 3, 0.45};
  FontStyle plain{"BPReplay-Plain", 45, 0xFFFFFF, 0xFFFFFF, 2.5, 0x000000, 0.35, 0, 0, 0};
  FontStyle plainSmall = plain;
  plainSmall.face = "BPReplay-Plain-Small";
  plainSmall.size = 26;
  plainSmall.outlineWidth = 1.5;
  // Near white with a dark grey rim and drop shadow, so a tint colours the letters while rim and
  // shadow stay dark: the white goal numbers and captions stand out on the cream placards.
  FontStyle shadow{"BPReplay-WithShadow", 52, 0xFFFFFF, 0xEDEDED, 3.5, 0x2E2E2E, 1, 2, 3, 0.5};
  FontStyle shadowSmall = shadow;
  shadowSmall.outlineWidth = 2;
  shadowSmall.face = "BPReplay-WithShadow-Small";
  shadowSmall.size = 36;
  shadowSmall.shadowX = 1;
  shadowSmall.shadowY = 2;
  return {gold, plain, plainSmall, shadow, shadowSmall};
}

}  // namespace pelloria::assetgen
