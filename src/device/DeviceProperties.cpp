/*
 * Reads the platform's device-information store for the operating system's name and major version.
 * An object only starts the query and listens for its end; the answers are static and need no
 * object.
 */
#include "device/DeviceProperties.h"

#include <cmath>
#include <string_view>

#include "platform/sdk/DeviceInfo.h"

namespace pelloria {

namespace {

// Digits are gathered until the first other character: "12.1" gives 1, then 1 * 10 + 2 = 12, and
// stops at the dot.
double majorVersion(std::string_view versionText) {
  if (versionText.empty()) return 0;
  if (versionText.front() < '0' || versionText.front() > '9') return std::nan("");
  double major = 0;
  for (char c : versionText) {
    if (c < '0' || c > '9') break;
    major = major * 10 + (c - '0');
  }
  return major;
}

}  // namespace

DeviceProperties::DeviceProperties() : _query(std::make_shared<platform::DeviceInfo>()) {
  // Nothing waits for the answer; the listener only takes itself off.
  _parsedListener = platform::makeListener([this](platform::Event&) {
    _query->removeEventListener(platform::DeviceInfo::PROPERTIES_PARSED, _parsedListener);
  });
  // Added before parse(), so a parse that finishes at once still finds its listener.
  _query->addEventListener(platform::DeviceInfo::PROPERTIES_PARSED, _parsedListener);
  _query->parse();
}

DeviceProperties::~DeviceProperties() { destroy(); }

bool DeviceProperties::isAndroid() { return platform::DeviceInfo::osName() == "Android"; }

double DeviceProperties::OSVersion() { return majorVersion(platform::DeviceInfo::osVersion()); }

void DeviceProperties::destroy() {
  // The listener captures this object, so it must come off before the object goes.
  if (_query) _query->removeEventListener(platform::DeviceInfo::PROPERTIES_PARSED, _parsedListener);
  _query.reset();
  _parsedListener.reset();
}

}  // namespace pelloria
