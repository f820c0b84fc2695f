/*
 * Maps normalised progress to eased progress with pure functions that share no state. The quad,
 * quart, quint and back curves start from an ease-in, from which mirrored() and halves() build the
 * ease-out and in-out. Bounce goes the other way, from its ease-out, while sine and the elastic
 * in-out have formulas of their own.
 */
#include "platform/tween/Easing.h"

#include <cmath>
#include <numbers>

namespace pelloria::platform {
namespace {

constexpr double kBackOvershoot = 1.70158;
constexpr double kBackInOutOvershoot = kBackOvershoot * 1.525;
constexpr double kElasticPeriod = 0.3;
constexpr double kElasticInOutPeriod = 0.45;

// One swing of the elastic curve, decaying away from the end at t = 0.
double elasticWave(double t, double period) {
  const double shift = period / 4;  // amplitude 1: the wave starts at its zero crossing
  // At t = 0 the sine is sin(-pi/2) = -1, which elasticIn negates to arrive at 1.
  return std::pow(2.0, 10 * t) * std::sin((t - shift) * 2 * std::numbers::pi / period);
}

// Mirrors an ease-in into its ease-out and the other way round.
double mirrored(Easing::Function ease, double t) { return 1 - ease(1 - t); }

// First half eased in, second half eased out, from the same ease-in.
double halves(Easing::Function easeIn, double t) {
  // With quadIn, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
  return t < 0.5 ? easeIn(2 * t) / 2 : 1 - easeIn(2 - 2 * t) / 2;
}

}  // namespace

double Easing::linear(double t) { return t; }

double Easing::quadIn(double t) { return t * t; }
double Easing::quadOut(double t) { return mirrored(quadIn, t); }
double Easing::quadInOut(double t) { return halves(quadIn, t); }

double Easing::quartIn(double t) { return t * t * t * t; }
double Easing::quartOut(double t) { return mirrored(quartIn, t); }
double Easing::quartInOut(double t) { return halves(quartIn, t); }

double Easing::quintIn(double t) { return t * t * t * t * t; }
double Easing::quintOut(double t) { return mirrored(quintIn, t); }
double Easing::quintInOut(double t) { return halves(quintIn, t); }

double Easing::sineIn(double t) { return 1 - std::cos(t * std::numbers::pi / 2); }
double Easing::sineOut(double t) { return std::sin(t * std::numbers::pi / 2); }
double Easing::sineInOut(double t) { return (1 - std::cos(t * std::numbers::pi)) / 2; }

double Easing::backIn(double t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }
double Easing::backOut(double t) { return mirrored(backIn, t); }
double Easing::backInOut(double t) {
  const auto in = [](double u) {
    return u * u * ((kBackInOutOvershoot + 1) * u - kBackInOutOvershoot);
  };
  return halves(in, t);
}

double Easing::elasticIn(double t) {
  // The decay never quite reaches 0: without this check the curve would begin near -0.0005.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return -elasticWave(t - 1, kElasticPeriod);
}
double Easing::elasticOut(double t) { return mirrored(elasticIn, t); }
double Easing::elasticInOut(double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const double u = 2 * t - 1;
  // Both halves meet at 0.5: the wave is -1 at u = 0, giving 1 / 2 from the left and 1 - 1 / 2
  // from the right.
  return u < 0 ? -elasticWave(u, kElasticInOutPeriod) / 2
               : 1 + elasticWave(-u, kElasticInOutPeriod) / 2;
}

double Easing::bounceOut(double t) {
  // k is span squared, so the first arc hits 1 at t = 1 / span. Each later arc dips a quarter as
  // far below 1: to 0.75, 0.9375, then 0.984375.
  constexpr double k = 7.5625;
  constexpr double span = 2.75;
  if (t < 1 / span) return k * t * t;
  if (t < 2 / span) return k * (t - 1.5 / span) * (t - 1.5 / span) + 0.75;
  if (t < 2.5 / span) return k * (t - 2.25 / span) * (t - 2.25 / span) + 0.9375;
  return k * (t - 2.625 / span) * (t - 2.625 / span) + 0.984375;
}
double Easing::bounceIn(double t) { return mirrored(bounceOut, t); }
double Easing::bounceInOut(double t) { return halves(bounceIn, t); }

}  // namespace pelloria::platform
