#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelloria::platform {

class ILocalStore;

struct LocalStoreOpening {
  std::shared_ptr<ILocalStore> store;  // null when it could not be opened
  std::string error;                   // why it could not be opened
  // The error of a corrupt stored copy that was set aside, and where it went; the store then
  // starts empty.
  std::string corruption;
  // What else the opening found that a person should hear of: an empty store file, stored
  // rows of a kind this build cannot read (kept on the device, never written over).
  std::vector<std::string> notices;
  // The store can be read but not written: every flush fails, nothing of this run is kept.
  bool readOnly = false;

  static LocalStoreOpening opened(std::shared_ptr<ILocalStore> store, std::string corruption = {}) {
    LocalStoreOpening opening;
    opening.store = std::move(store);
    opening.corruption = std::move(corruption);
    return opening;
  }
  static LocalStoreOpening failed(std::string error) {
    LocalStoreOpening opening;
    opening.error = std::move(error);
    return opening;
  }
};

// Opens local stores by (name, path); no path means the application's default location.
// Every opener of one store within a run gets the same instance.
class ILocalStoreProvider {
 public:
  virtual ~ILocalStoreProvider() = default;
  virtual LocalStoreOpening open(std::string_view name, const std::optional<std::string>& path) = 0;
};

}  // namespace pelloria::platform
