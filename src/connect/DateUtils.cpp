/*
 * Formats an epoch time in milliseconds as local date and time text with a whole-hour zone.
 */
#include "connect/DateUtils.h"

#include <cstdio>
#include <cstdlib>

#include "platform/runtime/LocalTime.h"

namespace pelloria {

std::string DateUtils::getTimeUtc(std::int64_t epochMs) {
  const auto local = platform::LocalTime::at(epochMs);
  // An offset of 330 minutes gives 5, and -210 gives -3.
  const int hours = local.offsetMinutes / 60;  // truncated toward zero
  char text[40];
  // The sign is printed apart from the digits, so abs() keeps -3 from showing a second minus:
  // "-03:00".
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:00", local.year, local.month, local.day,
                local.hour, local.minute, local.second, hours > 0 ? '+' : '-', std::abs(hours));
  return text;
}

}  // namespace pelloria
