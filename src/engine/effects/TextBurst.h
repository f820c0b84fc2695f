#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/tween/TweenVars.h"

namespace pelloria::platform {
class TweenEngine;
}

namespace pelloria {

class GridGeometry;
class QorTextField;

// A floating text over the board: a word of praise that rises and fades, or (only under the
// classic score) a score that flies to the screen's corner. It removes itself at the end.
class TextBurst : public platform::Sprite {
 public:
  static constexpr int SCORE_REGULAR = 0;
  static constexpr int SCORE_MAMA_MATCH = 1;

  // Sized for the cells of `grid`, the grid it floats over.
  static std::shared_ptr<TextBurst> create(platform::TweenEngine& tweens, std::shared_ptr<const GridGeometry> grid);

  // At (x - 7, y) in the board's coordinates; `isVertical` is kept and has no effect.
  void initialize(int kind, double x, double y, std::string text, double delay, int colorId, bool isVertical);
  void destroy();
  void dispose() override;

  int kind() const { return _kind; }
  const std::string& text() const { return _text; }
  double delay() const { return _delay; }
  int colorId() const { return _colorId; }
  const std::shared_ptr<QorTextField>& textField() const { return _textField; }

  static double fontSize(int kind, const std::string& text, const GridGeometry& grid);

 protected:
  TextBurst(platform::TweenEngine& tweens, std::shared_ptr<const GridGeometry> grid)
      : _tweens(tweens), _grid(std::move(grid)) {}

 private:
  using Properties = platform::TweenVars::Properties;

  void rise();
  void flyToCorner();
  void inThenOut(double inTime, Properties in, std::function<Properties()> out);

  platform::TweenEngine& _tweens;
  std::shared_ptr<const GridGeometry> _grid;
  std::shared_ptr<QorTextField> _textField;
  int _kind = SCORE_REGULAR;
  std::string _text;
  double _delay = 0;
  int _colorId = 0;
  bool _isVertical = false;
};

}  // namespace pelloria
