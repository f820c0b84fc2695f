/*
 * Keeps two process-wide records: configure() sets the one to be reported, and parse() copies it
 * into the one osName() and osVersion() read, then dispatches PROPERTIES_PARSED. A later
 * configure() stays unseen until the next parse().
 */
#include "platform/sdk/DeviceInfo.h"

namespace pelloria::platform {

namespace {

struct OperatingSystem {
  std::string name;
  std::string version;
};

OperatingSystem& configured() {
  static OperatingSystem system{DeviceInfo::DEFAULT_OS_NAME, DeviceInfo::DEFAULT_OS_VERSION};
  return system;
}

OperatingSystem& parsed() {
  static OperatingSystem system;
  return system;
}

}  // namespace

void DeviceInfo::configure(std::string osName, std::string osVersion) {
  configured() = {std::move(osName), std::move(osVersion)};
}

void DeviceInfo::parse() {
  parsed() = configured();
  dispatchEventWith(PROPERTIES_PARSED);
}

const std::string& DeviceInfo::osName() { return parsed().name; }

const std::string& DeviceInfo::osVersion() { return parsed().version; }

}  // namespace pelloria::platform
