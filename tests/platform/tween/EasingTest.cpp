/*
 * Checks the easing functions against fixed numbers in two passes over tables: one tests both ends
 * of each listed curve, the other tests chosen points between them. The functions are called
 * directly, without an engine, and the name stored beside each serves only to identify it in a
 * failure message.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/tween/Easing.h"

namespace pelloria::platform {
namespace {

struct Curve {
  const char* name;
  Easing::Function ease;
};

// Linear plus the in, out and in-out forms of seven families. A curve added to Easing gets no end
// check until it is listed here.
const Curve kCurves[] = {
    {"linear", Easing::linear},
    {"quadIn", Easing::quadIn},
    {"quadOut", Easing::quadOut},
    {"quadInOut", Easing::quadInOut},
    {"quartIn", Easing::quartIn},
    {"quartOut", Easing::quartOut},
    {"quartInOut", Easing::quartInOut},
    {"quintIn", Easing::quintIn},
    {"quintOut", Easing::quintOut},
    {"quintInOut", Easing::quintInOut},
    {"sineIn", Easing::sineIn},
    {"sineOut", Easing::sineOut},
    {"sineInOut", Easing::sineInOut},
    {"backIn", Easing::backIn},
    {"backOut", Easing::backOut},
    {"backInOut", Easing::backInOut},
    {"elasticIn", Easing::elasticIn},
    {"elasticOut", Easing::elasticOut},
    {"elasticInOut", Easing::elasticInOut},
    {"bounceIn", Easing::bounceIn},
    {"bounceOut", Easing::bounceOut},
    {"bounceInOut", Easing::bounceInOut},
};

TEST(Easing, EveryCurveRunsFromZeroToOne) {
  for (const auto& curve : kCurves) {
    // The tight tolerance demands practically exact ends. An elastic curve built on a factor such
    // as 2^(10(t-1)) still has about 0.00098 of it left at t = 0, so it has to treat its ends
    // separately to pass.
    EXPECT_NEAR(curve.ease(0), 0, 1e-12) << curve.name;
    EXPECT_NEAR(curve.ease(1), 1, 1e-12) << curve.name;
  }
}

struct Point {
  Easing::Function ease;
  const char* name;
  double t;
  double expected;
};

// Values of Penner's formulas; back and elastic overshoot, bounce has its kinks.
const Point kPoints[] = {
    {Easing::linear, "linear", 0.3, 0.3},
    {Easing::quadIn, "quadIn", 0.5, 0.25},
    {Easing::quadOut, "quadOut", 0.5, 0.75},
    {Easing::quadInOut, "quadInOut", 0.25, 0.125},
    {Easing::quadInOut, "quadInOut", 0.75, 0.875},
    {Easing::quartIn, "quartIn", 0.5, 0.0625},
    {Easing::quartOut, "quartOut", 0.5, 0.9375},
    {Easing::quartInOut, "quartInOut", 0.25, 0.03125},
    {Easing::quartInOut, "quartInOut", 0.75, 0.96875},
    {Easing::quintIn, "quintIn", 0.5, 0.03125},
    {Easing::quintOut, "quintOut", 0.5, 0.96875},
    {Easing::quintInOut, "quintInOut", 0.25, 0.015625},
    {Easing::quintInOut, "quintInOut", 0.75, 0.984375},
    {Easing::sineIn, "sineIn", 0.25, 0.0761205},
    {Easing::sineOut, "sineOut", 0.75, 0.9238795},
    {Easing::sineInOut, "sineInOut", 0.25, 0.1464466},
    {Easing::backIn, "backIn", 0.5, -0.0876975},
    {Easing::backIn, "backIn", 0.9, 0.591172},
    {Easing::backOut, "backOut", 0.5, 1.0876975},
    {Easing::backOut, "backOut", 0.25, 0.817410},
    {Easing::backInOut, "backInOut", 0.25, -0.099682},
    {Easing::backInOut, "backInOut", 0.5, 0.5},
    {Easing::backInOut, "backInOut", 0.75, 1.099682},
    {Easing::elasticIn, "elasticIn", 0.5, -0.015625},
    {Easing::elasticIn, "elasticIn", 0.9, -0.25},
    {Easing::elasticOut, "elasticOut", 0.25, 0.911612},
    {Easing::elasticOut, "elasticOut", 0.5, 1.015625},
    {Easing::elasticInOut, "elasticInOut", 0.25, 0.011969},
    {Easing::elasticInOut, "elasticInOut", 0.5, 0.5},
    {Easing::elasticInOut, "elasticInOut", 0.9, 0.999661},
    {Easing::bounceIn, "bounceIn", 0.5, 0.234375},
    {Easing::bounceOut, "bounceOut", 0.25, 0.472656},
    {Easing::bounceOut, "bounceOut", 0.5, 0.765625},
    {Easing::bounceOut, "bounceOut", 0.9, 0.988125},
    {Easing::bounceInOut, "bounceInOut", 0.25, 0.117188},
    {Easing::bounceInOut, "bounceInOut", 0.75, 0.882812},
};

// The bounce rows can be derived from one another: bounceOut gives 0.765625 at 0.5, so bounceIn
// gives 1 - 0.765625 = 0.234375 there, and bounceInOut at 0.25 is half of that, 0.1171875.
TEST(Easing, KnownPoints) {
  for (const auto& point : kPoints) {
    // The table is rounded, for example 0.1171875 to 0.117188; that difference of 0.0000005 stays
    // within the tolerance.
    EXPECT_NEAR(point.ease(point.t), point.expected, 1e-6) << point.name << " at " << point.t;
  }
}

}  // namespace
}  // namespace pelloria::platform
