#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pugi {
class xml_node;
}

namespace pelloria {

namespace platform {
class DisplayObjectContainer;
class Image;
class QuadBatch;
class Sprite;
class TextureAtlas;
}  // namespace platform

class QorBitmapChar;

// Where one glyph lands in a layout, in the caller's units.
struct QorCharLocation {
  const QorBitmapChar* glyph = nullptr;
  double scale = 1;
  double x = 0;
  double y = 0;
  std::size_t position = 0;  // the character's index in the text, in code points
};

// A bitmap font read from an AngelCode BMFont XML description whose glyph pictures are regions
// of a texture atlas named face + "_" + character code. Lays texts out in a box (line breaks,
// word wrap at spaces and tabs, kerning, alignment, shrinking to fit) and fills containers with
// one tinted image per visible glyph. Texts are UTF-8; glyph codes run from 0 to 65535.
class QorBitmapFont {
 public:
  static constexpr int NATIVE_SIZE = -1;
  static constexpr std::size_t MAX_GLYPHS = 8192;
  static constexpr const char* TOO_MANY_GLYPHS = "Bitmap Font text is limited to 8192 characters.";
  // Auto-scale steps a layout down one size at a time: the native size bounds the steps, of
  // which a halving search tries about log2.
  static constexpr double MAX_SIZE = 1024;
  // Line height, baseline, glyph metrics and kerning, in font pixels, either way.
  static constexpr double MAX_METRIC = 16384;

  // Throws std::invalid_argument naming `fileName` for a description that is not XML, lacks
  // the face, size, line height or base, gives a size other than 0 outside 1 to MAX_SIZE or a
  // line height or base beyond MAX_METRIC (either way). Glyphs with a code outside 0-65535 or
  // a metric beyond MAX_METRIC are skipped and logged; such kerning amounts are ignored.
  explicit QorBitmapFont(std::shared_ptr<platform::TextureAtlas> atlas = nullptr, std::string_view description = {},
                         std::string fileName = {});
  ~QorBitmapFont();

  const std::string& name() const { return _name; }
  double size() const { return _size; }
  double lineHeight() const { return _lineHeight; }
  void setLineHeight(double value) { _lineHeight = value; }
  double baseline() const { return _baseline; }
  bool smoothing() const { return _smoothing; }
  void setSmoothing(bool value) { _smoothing = value; }

  const QorBitmapChar* getChar(char32_t code) const;
  void addChar(int code, std::shared_ptr<QorBitmapChar> glyph);

  // The visible glyphs of the text laid out in the box, valid until the next layout of this font.
  // Allocates only while its reused buffers are still growing.
  const std::vector<QorCharLocation>& arrangeChars(double width, double height, std::string_view text,
                                                   double fontSize = NATIVE_SIZE, std::string_view hAlign = "center",
                                                   std::string_view vAlign = "center", bool autoScale = true,
                                                   bool kerning = true);

  // The fills throw std::invalid_argument(TOO_MANY_GLYPHS), adding nothing, past MAX_GLYPHS.
  void fillWithImage(platform::DisplayObjectContainer& container, double width, double height, std::string_view text,
                     double fontSize = NATIVE_SIZE, std::uint32_t color = 0xFFFFFF, std::string_view hAlign = "center",
                     std::string_view vAlign = "center", bool autoScale = true, bool kerning = true);
  void fillQuadBatch(platform::QuadBatch& batch, double width, double height, std::string_view text,
                     double fontSize = NATIVE_SIZE, std::uint32_t color = 0xFFFFFF, std::string_view hAlign = "center",
                     std::string_view vAlign = "center", bool autoScale = true, bool kerning = true);
  std::shared_ptr<platform::Sprite> createSprite(double width, double height, std::string_view text,
                                                 double fontSize = NATIVE_SIZE, std::uint32_t color = 0xFFFFFF,
                                                 std::string_view hAlign = "center",
                                                 std::string_view vAlign = "center", bool autoScale = true,
                                                 bool kerning = true);
  // The texts joined by single spaces, text j tinted colours[j]; a text's characters other than
  // white space take the next placements.
  void fillWithImageDifferentColors(platform::DisplayObjectContainer& container, double width, double height,
                                    const std::vector<std::string>& texts, const std::vector<std::uint32_t>& colors,
                                    double fontSize = NATIVE_SIZE, std::string_view hAlign = "center",
                                    std::string_view vAlign = "center", bool autoScale = true, bool kerning = true);
  void dispose() {}

 private:
  struct Line {
    std::size_t begin;
    std::size_t end;
  };

  void parse(std::string_view description, const std::string& fileName);
  void readChars(const pugi::xml_node& root, const std::string& fileName);
  void readKernings(const pugi::xml_node& root);
  bool tryLayout(double width, double height, bool kerning, double& lineTop);
  const std::vector<QorCharLocation>& checkedLayout(double width, double height, std::string_view text,
                                                    double fontSize, std::string_view hAlign,
                                                    std::string_view vAlign, bool autoScale, bool kerning);
  std::shared_ptr<platform::Image> glyphImage(const QorCharLocation& place, std::uint32_t color) const;

  std::string _name = "unknown";
  double _size = 14;
  double _lineHeight = 14;
  double _baseline = 14;
  bool _smoothing = true;
  std::shared_ptr<platform::TextureAtlas> _atlas;
  std::unordered_map<char32_t, std::shared_ptr<QorBitmapChar>> _chars;
  std::shared_ptr<platform::Image> _helperImage;
  // Reused from one layout to the next.
  std::vector<char32_t> _codes;
  std::vector<QorCharLocation> _entries;
  std::vector<Line> _lines;
  std::vector<QorCharLocation> _result;
};

}  // namespace pelloria
