#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"

namespace pelloria::platform {
class TweenEngine;
}

namespace pelloria {

// A floating text over the board (a word of praise, or a score under the classic score). It
// removes itself once shown.
class TextBurst : public platform::Sprite {
 public:
  static constexpr int SCORE_REGULAR = 0;
  static constexpr int SCORE_MAMA_MATCH = 1;
  static constexpr double SHOW_TIME = 1;

  static std::shared_ptr<TextBurst> create(platform::TweenEngine& tweens);

  // `isVertical` is kept and has no effect.
  void initialize(int kind, double x, double y, std::string text, double delay, int colorId, bool isVertical);
  void destroy();

  int kind() const { return _kind; }
  const std::string& text() const { return _text; }
  double delay() const { return _delay; }
  int colorId() const { return _colorId; }

 protected:
  explicit TextBurst(platform::TweenEngine& tweens) : _tweens(tweens) {}

 private:
  platform::TweenEngine& _tweens;
  int _kind = SCORE_REGULAR;
  std::string _text;
  double _delay = 0;
  int _colorId = 0;
  bool _isVertical = false;
};

}  // namespace pelloria
