#pragma once

namespace pelloria {

// A span of time in whole milliseconds, negative spans allowed. Components keep the sign of the
// total and are floored, so -1500 ms reads as -1 d, -1 h, -1 min, -2 s and -500 ms.
class TimeSpan {
 public:
  static constexpr double MILLISECONDS_IN_DAY = 86400000;
  static constexpr double MILLISECONDS_IN_HOUR = 3600000;
  static constexpr double MILLISECONDS_IN_MINUTE = 60000;
  static constexpr double MILLISECONDS_IN_SECOND = 1000;

  explicit TimeSpan(double milliseconds);

  // Dates as milliseconds since the epoch.
  static TimeSpan createFromDates(double startMs, double endMs) { return TimeSpan(endMs - startMs); }
  static TimeSpan createFromMilliseconds(double value) { return TimeSpan(value); }
  static TimeSpan createFromSeconds(double value) { return TimeSpan(value * MILLISECONDS_IN_SECOND); }
  static TimeSpan createFromMinutes(double value) { return TimeSpan(value * MILLISECONDS_IN_MINUTE); }
  static TimeSpan createFromHours(double value) { return TimeSpan(value * MILLISECONDS_IN_HOUR); }
  static TimeSpan createFromDays(double value) { return TimeSpan(value * MILLISECONDS_IN_DAY); }

  double days() const;
  double hours() const;
  double minutes() const;
  double seconds() const;
  double milliseconds() const;

  double totalDays() const { return _total / MILLISECONDS_IN_DAY; }
  double totalHours() const { return _total / MILLISECONDS_IN_HOUR; }
  double totalMinutes() const { return _total / MILLISECONDS_IN_MINUTE; }
  double totalSeconds() const { return _total / MILLISECONDS_IN_SECOND; }
  double totalMilliseconds() const { return _total; }

 private:
  double _total;
};

}  // namespace pelloria
