#include "device/DeviceProperties.h"

#include <charconv>
#include <string_view>

#include "platform/sdk/DeviceInfo.h"

namespace pelloria {

namespace {

int majorVersion(std::string_view versionText) {
  int major = 0;
  const auto [end, error] = std::from_chars(versionText.data(), versionText.data() + versionText.size(), major);
  return error == std::errc() && major >= 0 ? major : 0;
}

}  // namespace

DeviceProperties::DeviceProperties() : _query(std::make_shared<platform::DeviceInfo>()) {
  // Nothing waits for the answer; the listener only takes itself off.
  _parsedListener = platform::makeListener([this](platform::Event&) {
    _query->removeEventListener(platform::DeviceInfo::PROPERTIES_PARSED, _parsedListener);
  });
  _query->addEventListener(platform::DeviceInfo::PROPERTIES_PARSED, _parsedListener);
  _query->parse();
}

DeviceProperties::~DeviceProperties() { destroy(); }

bool DeviceProperties::isAndroid() { return platform::DeviceInfo::osName() == "Android"; }

int DeviceProperties::OSVersion() { return majorVersion(platform::DeviceInfo::osVersion()); }

void DeviceProperties::destroy() {
  if (_query) _query->removeEventListener(platform::DeviceInfo::PROPERTIES_PARSED, _parsedListener);
  _query.reset();
  _parsedListener.reset();
}

}  // namespace pelloria
