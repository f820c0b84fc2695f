/*
 * Rasterises a string into a texture the size of its box and shows it through a single child
 * image. Setters that affect the glyphs only mark the drawing as stale, so several changes in a
 * row cost one rasterisation: the next render() calls redraw(), which swaps the image and clears
 * the mark.
 */
#include "platform/display/TextField.h"

#include <cmath>

#include "platform/display/AssignChanged.h"
#include "platform/display/Image.h"
#include "platform/display/Painter.h"
#include "platform/display/TexturePage.h"
#include "platform/display/VectorFont.h"

namespace pelloria::platform {

namespace {

// Serves both axes, so "left" and "top" give the same result. Any other value, "center" or a
// misspelling, is centred.
VectorFont::Align alignOf(const std::string& value) {
  if (value == "left" || value == "top") return VectorFont::Align::Start;
  if (value == "right" || value == "bottom") return VectorFont::Align::End;
  return VectorFont::Align::Centre;
}

}  // namespace

std::shared_ptr<TextField> TextField::create(float width, float height, std::string text) {
  return std::shared_ptr<TextField>(new TextField(width, height, std::move(text)));
}

TextField::TextField(float width, float height, std::string text)
    : _text(std::move(text)), _boxWidth(width), _boxHeight(height) {}

void TextField::setText(std::string value) {
  if (assignChanged(_text, std::move(value))) markChanged();
}

void TextField::setFontName(std::string value) {
  if (assignChanged(_fontName, std::move(value))) markChanged();
}

void TextField::setFontSize(float value) {
  if (assignChanged(_fontSize, value)) markChanged();
}

void TextField::setColor(std::uint32_t value) {
  _color = value;
  // No redraw is needed, since the colour only tints the image. Before the first drawing there is
  // no image, and redraw() applies the stored colour.
  if (_image) _image->setColor(value);
}

void TextField::setBold(bool value) {
  if (assignChanged(_bold, value)) markChanged();
}

void TextField::setHAlign(std::string value) {
  if (assignChanged(_hAlign, std::move(value))) markChanged();
}

void TextField::setVAlign(std::string value) {
  if (assignChanged(_vAlign, std::move(value))) markChanged();
}

void TextField::setAutoScale(bool value) {
  if (assignChanged(_autoScale, value)) markChanged();
}

void TextField::setBoxSize(float width, float height) {
  if (width != _boxWidth || height != _boxHeight) markChanged();
  _boxWidth = width;
  _boxHeight = height;
}

bool TextField::redraw(const std::shared_ptr<RenderContext>& context) {
  VectorFont* font = VectorFont::get(_bold ? BOLD_FONT_FILE : REGULAR_FONT_FILE);
  // Rounded up to whole pixels and at least 1: a box 99.2 by 0 gets a 100 by 1 texture.
  const VectorFont::Box box{std::max(1, static_cast<int>(std::ceil(_boxWidth))),
                            std::max(1, static_cast<int>(std::ceil(_boxHeight))), alignOf(_hAlign), alignOf(_vAlign)};
  if (!font || !context) return false;
  std::vector<std::uint8_t> rgba;
  _drawnFontSize = font->draw(_text, _fontSize, _autoScale, box, rgba);
  auto texture = TexturePage::fromPixels(context, box.width, box.height, std::move(rgba));
  if (!texture) return false;
  // The old image goes only once the new texture exists. A failed attempt keeps the previous
  // picture and leaves the field stale, so the next render() tries again.
  if (_image) _image->removeFromParent(true);
  _image = Image::create(std::move(texture));
  _image->setColor(_color);
  _image->setTouchable(false);
  addChild(_image);
  _requiresRedraw = false;
  return true;
}

// Measured from the box rather than the child image, so the size is right even before the text is
// drawn.
Rectangle TextField::getBounds(const DisplayObject* targetSpace) {
  return getTransformationMatrix(targetSpace).transformRect({0, 0, _boxWidth, _boxHeight});
}

void TextField::render(Painter& painter) {
  if (_requiresRedraw) redraw(painter.context());
  DisplayObjectContainer::render(painter);
}

}  // namespace pelloria::platform
