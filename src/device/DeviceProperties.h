#pragma once

#include <memory>

#include "platform/events/EventDispatcher.h"

namespace pelloria {

namespace platform {
class DeviceInfo;
}

// Which operating system the device runs. Making one starts the device-information query;
// the answers are class-wide and read the query's property store as it is at that moment.
class DeviceProperties {
 public:
  DeviceProperties();
  ~DeviceProperties();
  DeviceProperties(const DeviceProperties&) = delete;
  DeviceProperties& operator=(const DeviceProperties&) = delete;

  static bool isAndroid();  // the name is exactly "Android"
  // The leading whole number of the version text ("10" is 10, "4.4.2" is 4); 0 for an empty
  // text and not-a-number for one that starts with anything but a digit, which compares false
  // with every number.
  static double OSVersion();

  void destroy();

 private:
  std::shared_ptr<platform::DeviceInfo> _query;
  platform::Listener _parsedListener;
};

}  // namespace pelloria
