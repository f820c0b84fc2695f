#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/display/Sprite.h"
#include "platform/events/Listener.h"
#include "platform/events/OwnerToken.h"

namespace pelloria {

namespace platform {
class Quad;
class TextureAtlas;
}  // namespace platform

class QorBitmapFont;

// The game's text widget: a text in a registered bitmap font inside a box of fixed size, with
// alignment, tint, size, shrinking to fit, growth of the box to the text and an optional
// border. A change only marks the field; the text is laid out again just before the field is
// drawn, when its subtree is flattened, or when its bounds are read. A redraw that fails (no
// font of that name, too many glyphs) is logged once and stays due; it never throws into a
// frame or a bounds read. Without its font the field keeps the glyphs it had; too many glyphs
// leave it empty.
class QorTextField : public platform::Sprite {
 public:
  enum class AutoSize { None, Horizontal, Vertical, BothDirections };

  static constexpr int MAX_LAYOUT_SIZE = 2147483647;

  static std::shared_ptr<QorTextField> create(double width, double height, std::string text,
                                              std::string fontName = "Verdana", double fontSize = 12,
                                              std::uint32_t color = 0xFFFFFFFF);
  ~QorTextField() override;

  // Fonts by lower-cased name; without a name the font's face. Returns the name as given.
  static std::string registerBitmapFont(std::shared_ptr<QorBitmapFont> font, std::optional<std::string> name = {});
  static void unregisterBitmapFont(std::string_view name, bool dispose = true);
  static std::shared_ptr<QorBitmapFont> getBitmapFont(std::string_view name);
  // The font of each face over the atlas; `read` gives the text of the face's description file
  // from its path, "assets/config/fonts/<face>.xml".
  static void registerBitmapFonts(const std::shared_ptr<platform::TextureAtlas>& atlas,
                                  std::span<const char* const> faces,
                                  const std::function<std::string(const std::string& path)>& read);
  static void unregisterBitmapFonts(std::span<const char* const> faces);

  const std::string& text() const { return _text; }
  void setText(std::string value);
  const std::string& fontName() const { return _fontName; }
  void setFontName(std::string_view value);
  double fontSize() const { return _fontSize; }
  void setFontSize(double value);
  std::uint32_t color() const { return _color; }
  void setColor(std::uint32_t value);
  const std::string& hAlign() const { return _hAlign; }
  // Throws std::invalid_argument("Invalid horizontal align: " + value), keeping the old one.
  void setHAlign(std::string_view value);
  const std::string& vAlign() const { return _vAlign; }
  // Throws std::invalid_argument("Invalid vertical align: " + value), keeping the old one.
  void setVAlign(std::string_view value);
  bool kerning() const { return _kerning; }
  void setKerning(bool value);
  bool autoScale() const { return _autoScale; }
  void setAutoScale(bool value);
  AutoSize autoSize() const { return _autoSize; }
  void setAutoSize(AutoSize value);
  bool border() const { return _border != nullptr; }
  void setBorder(bool value);
  // Resize the box (never rescales the field) and always mark a redraw.
  void setWidth(float value);
  void setHeight(float value);
  bool requiresRedraw() const { return _requiresRedraw; }

  // The glyphs' bounds after a due redraw, in the field's space; none before any redraw.
  std::optional<platform::Rectangle> textBounds();
  // The glyph container's bounds in the field's space, without redrawing.
  platform::Rectangle getContainerBounds();
  void redraw();

  // The box's bounds, after a due redraw; width() and height() read them.
  platform::Rectangle getBounds(const platform::DisplayObject* targetSpace) override;
  void render(platform::Painter& painter) override;
  void dispose() override;
  bool setTweenProperty(std::string_view name, float value) override;

 protected:
  QorTextField(double width, double height, std::string text, std::string_view fontName, double fontSize,
               std::uint32_t color);

 private:
  void markRedraw() {
    _requiresRedraw = true;
    notePictureChange();
  }
  void setBoxSize(double width, double height);
  void replaceContainer();
  void fillContainer(QorBitmapFont& font);
  void updateBorder();
  void reportOnce(const std::string& message);

  std::string _text;
  std::string _fontName;
  double _fontSize;
  std::uint32_t _color;
  std::string _hAlign = "center";
  std::string _vAlign = "center";
  bool _autoScale = false;
  bool _kerning = true;
  AutoSize _autoSize = AutoSize::None;
  bool _requiresRedraw = true;
  double _boxWidth = 0;
  double _boxHeight = 0;
  std::optional<platform::Rectangle> _textBounds;
  std::shared_ptr<platform::Quad> _hitArea;
  std::shared_ptr<platform::Sprite> _border;
  std::shared_ptr<platform::Sprite> _container;
  std::string _reported;  // the failure already logged since the last good redraw
  platform::OwnerToken _token;
  platform::Listener _onFlatten;
};

}  // namespace pelloria
