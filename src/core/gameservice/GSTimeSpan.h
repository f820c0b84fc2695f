#pragma once

namespace pelloria {

// The leaderboards' time spans.
struct GSTimeSpan {
  static constexpr const char* ALL_TIME = "alltime";
  static constexpr const char* TODAY = "today";
  static constexpr const char* WEEK = "week";
};

}  // namespace pelloria
