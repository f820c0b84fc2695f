#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace pelloria::assetgen {

class Atlas;

// How one face of the game's bitmap fonts looks.
struct FontStyle {
  std::string face;
  int size = 32;
  std::uint32_t fillTop = 0xFFFFFF;
  std::uint32_t fillBottom = 0xFFFFFF;
  double outlineWidth = 0;
  std::uint32_t outlineColor = 0;
  double outlineAlpha = 1;
  int shadowX = 0;
  int shadowY = 0;
  double shadowAlpha = 0;
};

// Renders printable ASCII of one font file in a style: glyph regions "<face>_<code>" into the
// atlas and an AngelCode BMFont XML description.
class BitmapFont {
public:
  explicit BitmapFont(const std::string& fontFile);
  ~BitmapFont();
  BitmapFont(const BitmapFont&) = delete;
  BitmapFont& operator=(const BitmapFont&) = delete;

  void render(const FontStyle& style, Atlas& atlas, const std::string& descriptionPath) const;

private:
  struct Library;
  std::unique_ptr<Library> _library;
};

}  // namespace pelloria::assetgen
