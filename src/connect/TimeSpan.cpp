/*
 * Splits a millisecond total into parts, each being what the next larger unit leaves over:
 * 90061001 ms reads as 1 d, 1 h, 1 min, 1 s and 1 ms.
 */
#include "connect/TimeSpan.h"

#include <cmath>

namespace pelloria {

// Floors downwards, not towards zero: 1.9 becomes 1 and -0.5 becomes -1.
TimeSpan::TimeSpan(double milliseconds) : _total(std::floor(milliseconds)) {}

double TimeSpan::days() const { return std::floor(_total / MILLISECONDS_IN_DAY); }
double TimeSpan::hours() const { return std::floor(std::fmod(_total / MILLISECONDS_IN_HOUR, 24)); }
double TimeSpan::minutes() const { return std::floor(std::fmod(_total / MILLISECONDS_IN_MINUTE, 60)); }
double TimeSpan::seconds() const { return std::floor(std::fmod(_total / MILLISECONDS_IN_SECOND, 60)); }
double TimeSpan::milliseconds() const { return std::floor(std::fmod(_total, 1000)); }

}  // namespace pelloria
