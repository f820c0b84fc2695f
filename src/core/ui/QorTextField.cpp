/*
 * Shows text as glyph images from a registered bitmap font and builds them only when needed. The
 * setters store a value and call markRedraw; render, getBounds, textBounds and the FLATTEN event
 * then go through redraw. It finds the font by lower-case name, swaps in an empty container, has
 * the font fill it, measures the result and, with auto-size, fits the box to it. A failed redraw
 * stays pending and is tried again at the next of these calls.
 */
#include "core/ui/QorTextField.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <unordered_map>

#include "core/Logger.h"
#include "core/ui/QorBitmapFont.h"
#include "platform/display/AssignChanged.h"
#include "platform/display/Quad.h"

namespace pelloria {
namespace {

constexpr const char* FONT_FOLDER = "assets/config/fonts/";

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  // The parameter is unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char can hold in UTF-8 text.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

// The display tree has one instance in this program, so one registry serves it.
std::unordered_map<std::string, std::shared_ptr<QorBitmapFont>>& registry() {
  static std::unordered_map<std::string, std::shared_ptr<QorBitmapFont>> fonts;
  return fonts;
}

}  // namespace

std::shared_ptr<QorTextField> QorTextField::create(double width, double height, std::string text,
                                                   std::string fontName, double fontSize, std::uint32_t color) {
  return std::shared_ptr<QorTextField>(new QorTextField(width, height, std::move(text), fontName, fontSize, color));
}

QorTextField::QorTextField(double width, double height, std::string text, std::string_view fontName,
                           double fontSize, std::uint32_t color)
    : _text(std::move(text)),
      _fontName(lowerCase(fontName)),
      _fontSize(fontSize),
      _color(color),
      _hitArea(platform::Quad::create(1, 1)),
      _container(platform::Sprite::create()) {
  // The quad is invisible and serves to measure the box: being 1 by 1, its scale factors are the
  // box's width and height.
  _hitArea->setAlpha(0);
  // The initial size loses its fraction, so 99.7 becomes 99; setWidth and setHeight keep theirs.
  setBoxSize(static_cast<int>(width), static_cast<int>(height));
  addChild(_hitArea);
  addChild(_container);
  setTouchable(false);
  // Brings pending changes in when the field is flattened. The listener is kept so that dispose
  // can remove the same one.
  _onFlatten = platform::makeListener([this](platform::Event&) { redraw(); }, _token);
  addEventListener(FLATTEN, _onFlatten);
}

QorTextField::~QorTextField() = default;

// The key is lower case, while the returned name keeps its spelling. A font already under that key
// is replaced.
std::string QorTextField::registerBitmapFont(std::shared_ptr<QorBitmapFont> font, std::optional<std::string> name) {
  // The name must be read before the font is moved into the registry.
  std::string given = name ? *name : font->name();
  registry()[lowerCase(given)] = std::move(font);
  return given;
}

void QorTextField::unregisterBitmapFont(std::string_view name, bool dispose) {
  const auto found = registry().find(lowerCase(name));
  if (found == registry().end()) return;
  if (dispose && found->second) found->second->dispose();
  // Drops only the registry's reference. Fields look their font up at each redraw and keep the
  // glyphs they already show.
  registry().erase(found);
}

void QorTextField::registerBitmapFonts(const std::shared_ptr<platform::TextureAtlas>& atlas,
                                       std::span<const char* const> faces,
                                       const std::function<std::string(const std::string& path)>& read) {
  for (const char* face : faces) {
    const std::string path = std::string(FONT_FOLDER) + face + ".xml";
    // Without a given name the key is the face in the description, so unregisterBitmapFonts finds
    // the font only if that equals the listed face, ignoring case. A refused description throws
    // out of the loop and leaves the earlier fonts registered.
    registerBitmapFont(std::make_shared<QorBitmapFont>(atlas, read(path), path));
  }
}

void QorTextField::unregisterBitmapFonts(std::span<const char* const> faces) {
  for (const char* face : faces) unregisterBitmapFont(face);
}

std::shared_ptr<QorBitmapFont> QorTextField::getBitmapFont(std::string_view name) {
  const auto found = registry().find(lowerCase(name));
  return found == registry().end() ? nullptr : found->second;
}

void QorTextField::setText(std::string value) {
  if (platform::assignChanged(_text, std::move(value))) markRedraw();
}

void QorTextField::setFontName(std::string_view value) {
  // Compared in lower case, so a change of case alone causes no redraw.
  if (platform::assignChanged(_fontName, lowerCase(value))) markRedraw();
}

void QorTextField::setFontSize(double value) {
  if (platform::assignChanged(_fontSize, value)) markRedraw();
}

void QorTextField::setColor(std::uint32_t value) {
  if (platform::assignChanged(_color, value)) markRedraw();
}

void QorTextField::setKerning(bool value) {
  if (platform::assignChanged(_kerning, value)) markRedraw();
}

void QorTextField::setAutoScale(bool value) {
  if (platform::assignChanged(_autoScale, value)) markRedraw();
}

void QorTextField::setAutoSize(AutoSize value) {
  if (platform::assignChanged(_autoSize, value)) markRedraw();
}

void QorTextField::setHAlign(std::string_view value) {
  // Checked before the assignment, so a refused value leaves the field as it was.
  if (value != "left" && value != "center" && value != "right")
    throw std::invalid_argument("Invalid horizontal align: " + std::string(value));
  if (platform::assignChanged(_hAlign, std::string(value))) markRedraw();
}

void QorTextField::setVAlign(std::string_view value) {
  if (value != "top" && value != "center" && value != "bottom")
    throw std::invalid_argument("Invalid vertical align: " + std::string(value));
  if (platform::assignChanged(_vAlign, std::string(value))) markRedraw();
}

void QorTextField::setBorder(bool value) {
  if (value == border()) return;
  if (!value) {
    _border->removeFromParent(true);
    _border.reset();
    return;
  }
  _border = platform::Sprite::create();
  // updateBorder relies on exactly these four children, all quads.
  for (int side = 0; side < 4; ++side) _border->addChild(platform::Quad::create(1, 1));
  addChild(_border);
  updateBorder();
}

void QorTextField::setWidth(float value) {
  // On an axis that auto-size controls, the next redraw replaces this value with the measured one.
  setBoxSize(value, _boxHeight);
  markRedraw();
}

void QorTextField::setHeight(float value) {
  setBoxSize(_boxWidth, value);
  markRedraw();
}

bool QorTextField::setTweenProperty(std::string_view name, float value) {
  if (name == "width") setWidth(value);
  else if (name == "height") setHeight(value);
  else return Sprite::setTweenProperty(name, value);
  return true;
}

void QorTextField::setBoxSize(double width, double height) {
  _boxWidth = width;
  _boxHeight = height;
  _hitArea->setScaleX(static_cast<float>(width));
  _hitArea->setScaleY(static_cast<float>(height));
}

std::optional<platform::Rectangle> QorTextField::textBounds() {
  // A setter may have left changes pending, so they are drawn before the bounds are read.
  redraw();
  return _textBounds;
}

platform::Rectangle QorTextField::getContainerBounds() { return _container->getBounds(this); }

platform::Rectangle QorTextField::getBounds(const platform::DisplayObject* targetSpace) {
  redraw();
  // The bounds are those of the box, not of the glyphs; with auto-size the redraw above may have
  // changed it.
  return _hitArea->getBounds(targetSpace);
}

void QorTextField::render(platform::Painter& painter) {
  redraw();
  Sprite::render(painter);
}

void QorTextField::dispose() {
  removeEventListener(FLATTEN, _onFlatten);
  Sprite::dispose();
}

void QorTextField::redraw() {
  if (!_requiresRedraw || isDisposed()) return;
  // Without its font the field keeps the glyphs it has.
  const auto font = getBitmapFont(_fontName);
  // The redraw stays pending, so the text appears once the font is registered.
  if (!font) {
    reportOnce("Bitmap font not registered: " + _fontName);
    return;
  }
  replaceContainer();
  try {
    fillContainer(*font);
  } catch (const std::exception& error) {
    // The container was already replaced, so the old glyphs are gone and the bounds are reset to
    // match. The redraw stays pending here too.
    _textBounds = platform::Rectangle{};
    reportOnce(error.what());
    return;
  }
  // Forgetting the message lets the same problem be logged again if it returns after a success.
  _reported.clear();
  _requiresRedraw = false;
}

void QorTextField::replaceContainer() {
  _container->removeFromParent(true);
  _container = platform::Sprite::create();
  addChild(_container);
}

void QorTextField::fillContainer(QorBitmapFont& font) {
  const bool growsAcross = _autoSize == AutoSize::Horizontal || _autoSize == AutoSize::BothDirections;
  const bool growsDown = _autoSize == AutoSize::Vertical || _autoSize == AutoSize::BothDirections;
  // A growing axis is laid out in a box of MAX_LAYOUT_SIZE and aligned to its start; centred or
  // far alignment would push the text deep into that box.
  font.fillWithImage(*_container, growsAcross ? MAX_LAYOUT_SIZE : _boxWidth, growsDown ? MAX_LAYOUT_SIZE : _boxHeight,
                     _text, _fontSize, _color, growsAcross ? "left" : _hAlign, growsDown ? "top" : _vAlign,
                     _autoScale, _kerning);
  _textBounds = _container->getBounds(_container.get());
  // The box runs from 0 to the text's far edge, so bounds with x 2 and width 80 give 82. The
  // border is updated after this because it follows the box.
  if (growsAcross) setBoxSize(_textBounds->x + _textBounds->width, _boxHeight);
  if (growsDown) setBoxSize(_boxWidth, _textBounds->y + _textBounds->height);
  updateBorder();
}

void QorTextField::updateBorder() {
  if (!_border) return;
  const auto w = static_cast<float>(_boxWidth), h = static_cast<float>(_boxHeight);
  // Each row is x, y, width and height of a side: top, right, bottom, left. Sides are 1 thick and
  // lie inside the box; for 100 by 20 the right one is at x 99 and the bottom one at y 19.
  const float sides[4][4] = {{0, 0, w, 1}, {w - 1, 0, 1, h}, {0, h - 1, w, 1}, {0, 0, 1, h}};
  for (int side = 0; side < 4; ++side) {
    auto& quad = static_cast<platform::Quad&>(*_border->getChildAt(side));
    quad.setColor(_color);
    quad.setX(sides[side][0]);
    quad.setY(sides[side][1]);
    quad.setScaleX(sides[side][2]);
    quad.setScaleY(sides[side][3]);
  }
}

void QorTextField::reportOnce(const std::string& message) {
  // A failing redraw is repeated at each call, so a message equal to the last one is not logged
  // again.
  if (_reported == message) return;
  _reported = message;
  Logger::log("QorTextField: " + message);
}

}  // namespace pelloria
