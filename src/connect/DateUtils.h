#pragma once

#include <cstdint>
#include <string>

namespace pelloria {

class DateUtils {
 public:
  // "yyyy-MM-ddTHH:mm:ss" of the device's local clock, then the zone's whole hours: "+01:00",
  // "-05:00". Minutes are always "00", and UTC itself reads "-00:00"; the server has always
  // been sent this form.
  static std::string getTimeUtc(std::int64_t epochMs);
};

}  // namespace pelloria
