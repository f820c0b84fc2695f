#pragma once

namespace pelloria::platform {

// Robert Penner's easing curves on normalised time: progress 0..1 in, eased 0..1 out (back
// and elastic overshoot). Every curve runs from 0 at 0 to 1 at 1; a tween still lands on its
// exact end value, whatever rounding the curve has there.
class Easing {
 public:
  using Function = double (*)(double progress);

  static double linear(double t);

  static double quadIn(double t);
  static double quadOut(double t);
  static double quadInOut(double t);

  static double quartIn(double t);
  static double quartOut(double t);
  static double quartInOut(double t);

  static double quintIn(double t);
  static double quintOut(double t);
  static double quintInOut(double t);

  static double sineIn(double t);
  static double sineOut(double t);
  static double sineInOut(double t);

  // Overshoot 1.70158, the classic 10 %.
  static double backIn(double t);
  static double backOut(double t);
  static double backInOut(double t);

  // Amplitude 1, period 0.3 (0.45 for in-out).
  static double elasticIn(double t);
  static double elasticOut(double t);
  static double elasticInOut(double t);

  static double bounceIn(double t);
  static double bounceOut(double t);
  static double bounceInOut(double t);
};

}  // namespace pelloria::platform
