#pragma once

#include <string>

#include "platform/events/EventDispatcher.h"

namespace pelloria::platform {

// The device-information query. The desktop has no phone to ask, so it reports the operating
// system this build imitates (Android 9 unless configured otherwise), and the game's device
// rules run as they would on that phone. The answers live in one class-wide property store.
class DeviceInfo : public EventDispatcher {
 public:
  static constexpr const char* PROPERTIES_PARSED = "devicePropertiesParsed";
  static constexpr const char* DEFAULT_OS_NAME = "Android";
  static constexpr const char* DEFAULT_OS_VERSION = "9";

  // What the next parse() reports.
  static void configure(std::string osName, std::string osVersion);

  // Fills the property store and reports PROPERTIES_PARSED.
  void parse();

  // The property store: empty until a query has parsed.
  static const std::string& osName();
  static const std::string& osVersion();
};

}  // namespace pelloria::platform
