/*
 * Reads a font description into glyphs and turns text into placed images. The constructor parses
 * the general values, then the chars, then the kernings, which attach to glyphs already stored.
 * For a layout, arrangeChars decodes the text into _codes, has tryLayout fill _entries and _lines
 * in font pixels at one size or several, then aligns and scales the visible glyphs into _result.
 * The fill methods walk that result and add images. Layouts of one font share these buffers, so a
 * returned reference holds only until the next layout.
 */
#include "core/ui/QorBitmapFont.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "core/Logger.h"
#include "platform/json/Utf8.h"
#include "core/ui/QorBitmapChar.h"
#include "platform/display/Image.h"
#include "platform/display/QuadBatch.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextureAtlas.h"
#include "platform/xml/Number.h"
#include "platform/xml/Xml.h"

namespace pelloria {
namespace {

constexpr char32_t SPACE = 32;
constexpr char32_t TAB = 9;
constexpr char32_t LINE_FEED = 10;
constexpr char32_t CARRIAGE_RETURN = 13;
constexpr int MAX_CHAR_ID = 65535;

double requiredNumber(const pugi::xml_node& element, const char* attribute, const std::string& fileName) {
  const auto value = platform::xml::attributeNumber(element, attribute);
  // A missing or infinite value and NaN end the parse here, so callers can compute with the result
  // unchecked.
  if (!value || !std::isfinite(*value))
    throw std::invalid_argument("font \"" + fileName + "\": " + element.name() + " has no " + attribute);
  return *value;
}

std::invalid_argument refusal(const std::string& fileName, const std::string& reason) {
  return std::invalid_argument("font \"" + fileName + "\": " + reason);
}

// A required number whose size lies in low..high; refused, quoted as written, beyond.
double boundedNumber(const pugi::xml_node& element, const char* attribute, double low, double high,
                     const std::string& fileName) {
  // The bounds apply to the magnitude: a size of -32 passes 1 to 1024 and is returned with its
  // sign.
  const double value = requiredNumber(element, attribute, fileName);
  if (std::abs(value) < low || std::abs(value) > high)
    throw refusal(fileName, std::string(element.name()) + "'s " + attribute + " " +
                                platform::xml::attributeText(element, attribute).value_or("") + " is outside " +
                                Logger::toText(low) + " to " + Logger::toText(high) +
                                " either way");
  return value;
}

// NaN fails the comparison, so it is refused along with a missing or too large value.
bool isMetric(const std::optional<double>& value) {
  return value && std::abs(*value) <= QorBitmapFont::MAX_METRIC;
}

// The shift that aligns a line or block in the free room: all of it for the far side, half for the
// centre, none otherwise. Truncating keeps it on whole font pixels, so a room of 7 centres at 3
// and a room of -3 at -1.
double offsetFor(std::string_view align, std::string_view far, double room) {
  if (align == far) return std::trunc(room);
  if (align == "center") return std::trunc(room / 2);
  return 0;
}

// The number of one-size steps down from fontSize to the first size not above 3; far above any
// font's sizes the count stops at 2^53, where doubles stop telling steps apart.
std::int64_t lastShrinkStep(double fontSize) {
  // NaN and sizes of 3 or less leave nothing to shrink.
  if (!(fontSize > 3)) return 0;
  // Size 14 gives 11 steps and ends at 3; size 10.5 gives 8 and ends at 2.5.
  return static_cast<std::int64_t>(std::min(std::ceil(fontSize - 3), 0x1p53));
}

// Wider than what the layout acts on: there only spaces and tabs wrap, and only line feeds and
// carriage returns force a break.
bool isWhiteSpace(char32_t code) {
  return code == SPACE || code == TAB || code == LINE_FEED || code == CARRIAGE_RETURN || code == 0x0B || code == 0x0C;
}

}  // namespace

QorBitmapFont::QorBitmapFont(std::shared_ptr<platform::TextureAtlas> atlas, std::string_view description,
                             std::string fileName)
    : _atlas(std::move(atlas)), _helperImage(platform::Image::create(nullptr)) {
  // An empty description leaves the default name and metrics and no glyphs; addChar can supply
  // those.
  if (!description.empty()) parse(description, fileName);
}

QorBitmapFont::~QorBitmapFont() = default;

void QorBitmapFont::parse(std::string_view description, const std::string& fileName) {
  const auto parsed = platform::xml::parse(description);
  if (!parsed.ok()) throw refusal(fileName, parsed.error);
  const pugi::xml_node root = parsed.document->document_element();
  // In pugixml a missing child is an empty node without attributes, so the checks below refuse it
  // like a missing attribute.
  const pugi::xml_node info = root.child("info");
  const pugi::xml_node common = root.child("common");
  const auto face = platform::xml::attributeText(info, "face");
  if (!face || face->empty()) throw refusal(fileName, "info has no face");
  const double size = requiredNumber(info, "size", fileName);
  // 0 is let through because it becomes 16 below; _size must not be 0, as arrangeChars divides by
  // it.
  if (size != 0) boundedNumber(info, "size", 1, MAX_SIZE, fileName);
  _lineHeight = boundedNumber(common, "lineHeight", 0, MAX_METRIC, fileName);
  _baseline = boundedNumber(common, "base", 0, MAX_METRIC, fileName);
  // Set before readChars, which builds the atlas names from it.
  _name = *face;
  _size = size == 0 ? 16 : std::abs(size);
  if (platform::xml::attributeText(info, "smooth") == "0") _smoothing = false;
  readChars(root, fileName);
  readKernings(root);
}

void QorBitmapFont::readChars(const pugi::xml_node& root, const std::string& fileName) {
  for (const pugi::xml_node& element : root.child("chars").children("char")) {
    const auto id = platform::xml::attributeNumber(element, "id");
    const auto x = platform::xml::attributeNumber(element, "xoffset");
    const auto y = platform::xml::attributeNumber(element, "yoffset");
    const auto advance = platform::xml::attributeNumber(element, "xadvance");
    // The range is checked before the cast to int, and the negated form refuses NaN as well.
    if (!id || !(*id >= 0 && *id <= MAX_CHAR_ID) || !isMetric(x) || !isMetric(y) || !isMetric(advance)) {
      Logger::log("font \"" + fileName + "\": skipped the char " +
                  platform::xml::attributeText(element, "id").value_or("") + ": its id or metrics are out of range");
      continue;
    }
    const int code = static_cast<int>(*id);
    // With face "title" and code 65 the region is title_65. Without an atlas the glyph has no
    // picture but still moves the pen.
    auto texture = _atlas ? _atlas->getTexture(_name + "_" + std::to_string(code)) : nullptr;
    addChar(code, std::make_shared<QorBitmapChar>(code, std::move(texture), *x, *y, *advance));
  }
}

// Stores each pair on its second glyph under the first one's code, so that tryLayout can ask the
// glyph it is placing about the one before. A pair whose second glyph is not stored is dropped.
void QorBitmapFont::readKernings(const pugi::xml_node& root) {
  for (const pugi::xml_node& element : root.child("kernings").children("kerning")) {
    const auto first = platform::xml::attributeNumber(element, "first");
    const auto second = platform::xml::attributeNumber(element, "second");
    const auto amount = platform::xml::attributeNumber(element, "amount");
    if (!first || !second || !isMetric(amount) || !(*second >= 0 && *second <= MAX_CHAR_ID)) continue;
    const auto glyph = _chars.find(static_cast<char32_t>(*second));
    if (glyph != _chars.end()) glyph->second->addKerning(platform::number::toInt32(*first), *amount);
  }
}

const QorBitmapChar* QorBitmapFont::getChar(char32_t code) const {
  const auto found = _chars.find(code);
  return found == _chars.end() ? nullptr : found->second.get();
}

// Replaces an earlier glyph of the same code. Pointers from getChar and in the last layout do not
// keep a glyph alive, so don't use them across a replacement.
void QorBitmapFont::addChar(int code, std::shared_ptr<QorBitmapChar> glyph) {
  _chars[static_cast<char32_t>(code)] = std::move(glyph);
}

const std::vector<QorCharLocation>& QorBitmapFont::arrangeChars(double width, double height, std::string_view text,
                                                                double fontSize, std::string_view hAlign,
                                                                std::string_view vAlign, bool autoScale,
                                                                bool kerning) {
  _result.clear();
  if (text.empty()) return _result;
  _codes.clear();
  for (std::size_t i = 0; i < text.size();) _codes.push_back(platform::Utf8::next(text, i));
  // A negative size is a multiple of the native one: with _size 32, -1 gives 32 and -0.5 gives 16.
  if (fontSize < 0) fontSize *= -_size;

  double scale = 1, lineTop = 0, boxWidth = 0, boxHeight = 0;
  std::int64_t laidOut = 0;
  // Tries the size fontSize - step by enlarging the box instead of shrinking the glyphs: with
  // _size 32 and size 16 the scale is 0.5, so a box 100 wide is tried as 200 font pixels. laidOut
  // records which step the buffers now hold.
  const auto layOutAt = [&](std::int64_t step) {
    laidOut = step;
    scale = (fontSize - static_cast<double>(step)) / _size;
    boxWidth = width / scale;
    boxHeight = height / scale;
    return tryLayout(boxWidth, boxHeight, kerning, lineTop);
  };
  // Auto-scale takes the first of the sizes fontSize, fontSize - 1, ... at which the text fits,
  // or the first not above 3 when none does. Each step down widens the box, in which what fitted
  // still fits, so the step is found by halving the steps between one too large and one that fits.
  const std::int64_t last = autoScale ? lastShrinkStep(fontSize) : 0;
  // The full size is tried first, then the smallest. If that fails too, the lines it managed to
  // lay out are the result.
  if (!layOutAt(0) && last > 0 && layOutAt(last)) {
    // Throughout the loop step tooLarge has failed and step fits has succeeded. From size 20, last
    // is 17; if 15 is the largest size that fits, the tries are 8, 4, 6 and 5, ending with fits at
    // 5.
    std::int64_t tooLarge = 0, fits = last;
    while (fits - tooLarge > 1) {
      const std::int64_t middle = tooLarge + (fits - tooLarge) / 2;
      if (layOutAt(middle))
        fits = middle;
      else
        tooLarge = middle;
    }
    // After a failed last try the buffers, scale and box belong to a size that is too large, so
    // the fitting step is laid out again.
    if (laidOut != fits) layOutAt(fits);
  }

  // The block reaches from 0 to the bottom of its last line. Offsets are in font pixels until the
  // scaling below.
  const double yOffset = offsetFor(vAlign, "bottom", boxHeight - (lineTop + _lineHeight));
  for (const Line& line : _lines) {
    // An empty line has no last entry to measure; the index below would hit another line's glyph
    // or run out of range.
    if (line.begin == line.end) continue;
    const QorCharLocation& last = _entries[line.end - 1];
    // Taking the offset back out gives the pen position, so the line's width ends at the last
    // advance and not at the picture's edge.
    const double right = last.x - last.glyph->xOffset() + last.glyph->xAdvance();
    const double xOffset = offsetFor(hAlign, "right", boxWidth - right);
    for (std::size_t k = line.begin; k < line.end; ++k) {
      QorCharLocation place = _entries[k];
      // Glyphs without a picture, as spaces usually are, have served for measuring and are left
      // out of the result.
      if (!(place.glyph->width() > 0 && place.glyph->height() > 0)) continue;
      place.x = scale * (place.x + xOffset);
      place.y = scale * (place.y + yOffset);
      place.scale = scale;
      _result.push_back(place);
    }
  }
  return _result;
}

// One try at one size, in font pixels. False when the text did not fit in the box; the lines
// laid out so far stay.
bool QorBitmapFont::tryLayout(double width, double height, bool kerning, double& lineTop) {
  _entries.clear();
  _lines.clear();
  lineTop = 0;
  // Not even one line fits, and the result will be empty.
  if (_lineHeight > height) return false;
  double penX = 0;
  // wrap is the text index of the line's latest space or tab, or -1 without one. previous restarts
  // at -1 on each line, so a first glyph is not kerned against the end of the line above.
  std::ptrdiff_t wrap = -1;
  int previous = -1;
  std::size_t lineStart = 0;
  const auto count = static_cast<std::ptrdiff_t>(_codes.size());
  for (std::ptrdiff_t i = 0; i < count; ++i) {
    const char32_t code = _codes[static_cast<std::size_t>(i)];
    bool full = code == LINE_FEED || code == CARRIAGE_RETURN;
    // A character without a glyph leaves no entry and moves neither the pen nor previous, so its
    // neighbours are kerned as if adjacent.
    const QorBitmapChar* glyph = full || code > MAX_CHAR_ID ? nullptr : getChar(code);
    if (glyph) {
      if (code == SPACE || code == TAB) wrap = i;
      if (kerning) penX += glyph->getKerning(previous);
      _entries.push_back({glyph, 1, penX + glyph->xOffset(), lineTop + glyph->yOffset(), static_cast<std::size_t>(i)});
      penX += glyph->xAdvance();
      previous = static_cast<int>(code);
      // The picture's right edge decides, so the advance after it may pass the edge of the box.
      if (_entries.back().x + glyph->width() > width) {
        // Drop what follows the break by text position: characters without a glyph left no
        // entry, so counting positions would drop glyphs before the break too.
        if (wrap < 0) {
          // With nowhere to wrap, the glyph is taken back and the index stepped back, so the loop
          // meets the same character again on the next line.
          _entries.pop_back();
          i -= 1;
        } else {
          while (_entries.size() > lineStart && static_cast<std::ptrdiff_t>(_entries.back().position) > wrap)
            _entries.pop_back();
          // In "ab cd" with d too far right, wrap is 2: c and d are dropped, and the loop resumes
          // with c at position 3.
          i = wrap;
        }
        // A glyph too wide for an empty line would be retried without end.
        if (_entries.size() == lineStart) return false;
        full = true;
      }
    }
    // Tested before the line is closed, so a line break at the very end of the text adds no
    // further line.
    if (i == count - 1) {
      _lines.push_back({lineStart, _entries.size()});
      return true;
    }
    if (!full) continue;
    // The space or tab at the break goes too, so that it does not count in the line's width when
    // aligning.
    if (wrap == i && _entries.size() > lineStart && static_cast<std::ptrdiff_t>(_entries.back().position) == i)
      _entries.pop_back();
    _lines.push_back({lineStart, _entries.size()});
    // This is where the next line would end. With line height 14 and box height 40, a second line
    // ends at 28 and fits; a third would end at 42.
    if (lineTop + 2 * _lineHeight > height) return false;
    lineTop += _lineHeight;
    penX = 0;
    wrap = -1;
    previous = -1;
    lineStart = _entries.size();
  }
  // Reached only without characters, since the last character returns inside the loop.
  return true;
}

const std::vector<QorCharLocation>& QorBitmapFont::checkedLayout(double width, double height, std::string_view text,
                                                                 double fontSize, std::string_view hAlign,
                                                                 std::string_view vAlign, bool autoScale,
                                                                 bool kerning) {
  const auto& places = arrangeChars(width, height, text, fontSize, hAlign, vAlign, autoScale, kerning);
  // Counts visible glyphs, not characters. Checking here, before a caller adds its first image,
  // leaves the container of a refused text as it was.
  if (places.size() > MAX_GLYPHS) throw std::invalid_argument(TOO_MANY_GLYPHS);
  return places;
}

std::shared_ptr<platform::Image> QorBitmapFont::glyphImage(const QorCharLocation& place, std::uint32_t color) const {
  auto image = place.glyph->createImage();
  image->setColor(color);
  image->setX(static_cast<float>(place.x));
  image->setY(static_cast<float>(place.y));
  image->setScale(static_cast<float>(place.scale));
  return image;
}

void QorBitmapFont::fillWithImage(platform::DisplayObjectContainer& container, double width, double height,
                                  std::string_view text, double fontSize, std::uint32_t color,
                                  std::string_view hAlign, std::string_view vAlign, bool autoScale, bool kerning) {
  for (const auto& place : checkedLayout(width, height, text, fontSize, hAlign, vAlign, autoScale, kerning))
    container.addChild(glyphImage(place, color));
}

void QorBitmapFont::fillQuadBatch(platform::QuadBatch& batch, double width, double height, std::string_view text,
                                  double fontSize, std::uint32_t color, std::string_view hAlign,
                                  std::string_view vAlign, bool autoScale, bool kerning) {
  // One image serves every fill of this font, so texture, size, position and scale are set anew
  // for each glyph.
  auto& image = *_helperImage;
  image.setColor(color);
  image.setSmoothing(_smoothing);
  for (const auto& place : checkedLayout(width, height, text, fontSize, hAlign, vAlign, autoScale, kerning)) {
    image.setTexture(place.glyph->texture());
    image.readjustSize();
    image.setX(static_cast<float>(place.x));
    image.setY(static_cast<float>(place.y));
    image.setScale(static_cast<float>(place.scale));
    batch.addImage(image);
  }
}

std::shared_ptr<platform::Sprite> QorBitmapFont::createSprite(double width, double height, std::string_view text,
                                                              double fontSize, std::uint32_t color,
                                                              std::string_view hAlign, std::string_view vAlign,
                                                              bool autoScale, bool kerning) {
  auto sprite = platform::Sprite::create();
  for (const auto& place : arrangeChars(width, height, text, fontSize, hAlign, vAlign, autoScale, kerning))
    sprite->addChild(glyphImage(place, color));
  return sprite;
}

void QorBitmapFont::fillWithImageDifferentColors(platform::DisplayObjectContainer& container, double width,
                                                 double height, const std::vector<std::string>& texts,
                                                 const std::vector<std::uint32_t>& colors, double fontSize,
                                                 std::string_view hAlign, std::string_view vAlign, bool autoScale,
                                                 bool kerning) {
  std::string joined;
  // Joined, the texts wrap and align as one, and the space between two of them is a place to
  // break.
  for (std::size_t j = 0; j < texts.size(); ++j) joined += (j == 0 ? "" : " ") + texts[j];
  const auto& places = checkedLayout(width, height, joined, fontSize, hAlign, vAlign, autoScale, kerning);
  std::size_t next = 0;
  for (std::size_t j = 0; j < texts.size() && j < colors.size(); ++j) {
    // Each text takes as many placements as it has characters other than white space: for "ab" and
    // "c d" the first takes two and the second the next two. Texts beyond the last colour get no
    // images.
    std::size_t visible = 0;
    for (std::size_t i = 0; i < texts[j].size();) visible += !isWhiteSpace(platform::Utf8::next(texts[j], i));
    // A layout that did not fit holds fewer placements than characters, hence the second
    // condition.
    for (; visible > 0 && next < places.size(); --visible, ++next) container.addChild(glyphImage(places[next], colors[j]));
  }
}

}  // namespace pelloria
