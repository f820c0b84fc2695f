/*
 * Converts epoch milliseconds to calendar fields, through a replaceable process-wide source if one
 * is set and the system's time zone if not. The source is kept without a lock, so setSource must
 * not run while another thread calls at.
 */
#include "platform/runtime/LocalTime.h"

#include <ctime>

namespace pelloria::platform {
namespace {

// Whole seconds toward minus infinity, so a moment before 1970 keeps its own second.
std::time_t secondsOf(std::int64_t epochMs) {
  // Division truncates toward zero: -1 ms gives second 0 with remainder -1, corrected to second
  // -1, which is 23:59:59 UTC.
  const std::int64_t seconds = epochMs / 1000;
  return static_cast<std::time_t>(epochMs % 1000 < 0 ? seconds - 1 : seconds);
}

LocalDateTime fromTm(const std::tm& tm, int offsetMinutes) {
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, offsetMinutes};
}

LocalDateTime deviceZone(std::int64_t epochMs) {
  const std::time_t seconds = secondsOf(epochMs);
  std::tm tm{};
  localtime_r(&seconds, &tm);
  return fromTm(tm, static_cast<int>(tm.tm_gmtoff / 60));
}

LocalTime::Source& current() {
  static LocalTime::Source source;
  return source;
}

}  // namespace

LocalDateTime LocalTime::at(std::int64_t epochMs) { return current() ? current()(epochMs) : deviceZone(epochMs); }

LocalTime::Source LocalTime::setSource(Source source) {
  Source previous = std::move(current());
  current() = std::move(source);
  return previous;
}

LocalTime::Source LocalTime::fixedOffset(int offsetMinutes) {
  return [offsetMinutes](std::int64_t epochMs) {
    // The moment is shifted by the offset and then read as UTC, which keeps the machine's zone out
    // of the result.
    const std::time_t seconds = secondsOf(epochMs + std::int64_t{offsetMinutes} * 60000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    return fromTm(tm, offsetMinutes);
  };
}

}  // namespace pelloria::platform
