/*
 * Builds a name from the base, a label and a UTC time stamp, then asks the caller's check whether
 * it is taken and counts up until one is free.
 */
#include "platform/store/SetAsideName.h"

#include <cstdio>
#include <ctime>

namespace pelloria::platform {

namespace {

// 20261226T130800.123Z: sorts by time and holds no character a file name or key must avoid.
std::string stamp(std::chrono::system_clock::time_point now) {
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
  char fraction[8];
  // Zero padding keeps the width fixed so that names sort by time: 1005 ms gives second 1 and
  // ".005Z".
  std::snprintf(fraction, sizeof fraction, ".%03dZ", static_cast<int>(milliseconds % 1000));
  return std::string(text, length) + fraction;
}

}  // namespace

std::string SetAsideName::make(std::string_view base, std::string_view what, const Taken& taken,
                               std::chrono::system_clock::time_point now) {
  const std::string first = std::string(base) + "." + std::string(what) + "-" + stamp(now);
  std::string name = first;
  // The number is added to the first name, giving "-2" then "-3", not "-2-3".
  for (int copy = 2; taken(name); ++copy) name = first + "-" + std::to_string(copy);
  return name;
}

}  // namespace pelloria::platform
