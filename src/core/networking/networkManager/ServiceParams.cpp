/*
 * Stores and looks up the client's settings by exact key in one ordered map.
 */
#include "core/networking/networkManager/ServiceParams.h"

namespace pelloria::networking {

std::optional<std::string> ServiceParams::getData(std::string_view key) const {
  // The map's transparent comparator lets the view be searched without building a string.
  const auto found = _values.find(key);
  if (found == _values.end()) return std::nullopt;
  return found->second;
}

// Setting a key again replaces its earlier value.
void ServiceParams::setData(std::string_view key, std::string value) { _values[std::string(key)] = std::move(value); }

}  // namespace pelloria::networking
