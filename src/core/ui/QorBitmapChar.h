#pragma once

#include <memory>
#include <unordered_map>

namespace pelloria {

namespace platform {
class Image;
class Texture;
}  // namespace platform

// One glyph of a bitmap font: its picture (a region of the atlas, or none), where the picture
// sits from the pen and the line top, how far the pen moves on, and the kerning after each
// preceding character.
class QorBitmapChar {
 public:
  QorBitmapChar(int charID, std::shared_ptr<platform::Texture> texture, double xOffset, double yOffset,
                double xAdvance);

  int charID() const { return _charID; }
  const std::shared_ptr<platform::Texture>& texture() const { return _texture; }
  double xOffset() const { return _xOffset; }
  double yOffset() const { return _yOffset; }
  double xAdvance() const { return _xAdvance; }
  // The picture's size; 0 without one.
  double width() const { return _width; }
  double height() const { return _height; }

  // A later amount for the same preceding character replaces the earlier.
  void addKerning(int charID, double amount) { _kernings[charID] = amount; }
  double getKerning(int charID) const;
  std::shared_ptr<platform::Image> createImage() const;

 private:
  int _charID;
  std::shared_ptr<platform::Texture> _texture;
  double _xOffset;
  double _yOffset;
  double _xAdvance;
  double _width = 0;
  double _height = 0;
  std::unordered_map<int, double> _kernings;
};

}  // namespace pelloria
