#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pelloria::platform {

class ILocalStore;

struct LocalStoreOpening {
  std::shared_ptr<ILocalStore> store;  // null when it could not be opened
  std::string error;                   // why it could not be opened
  // The error of a corrupt stored copy that was set aside; the store then starts empty.
  std::string corruption;
};

// Opens local stores by (name, path); no path means the application's default location.
// Every opener of one store within a run gets the same instance.
class ILocalStoreProvider {
 public:
  virtual ~ILocalStoreProvider() = default;
  virtual LocalStoreOpening open(std::string_view name, const std::optional<std::string>& path) = 0;
};

}  // namespace pelloria::platform
