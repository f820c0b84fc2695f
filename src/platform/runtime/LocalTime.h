#pragma once

#include <cstdint>
#include <functional>

namespace pelloria::platform {

// A moment as the device's clock shows it, and how far its time zone is east of UTC.
struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1-12
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int offsetMinutes = 0;  // east of UTC; negative to the west
};

// The device's local date, time and zone offset of a moment. The source is swappable so tests
// can pin a zone instead of depending on the machine's.
class LocalTime {
 public:
  using Source = std::function<LocalDateTime(std::int64_t epochMs)>;

  static LocalDateTime at(std::int64_t epochMs);
  // Returns the previous source; an empty one restores the device's own zone.
  static Source setSource(Source source);
  // A zone that is always offsetMinutes east of UTC.
  static Source fixedOffset(int offsetMinutes);
};

}  // namespace pelloria::platform
