#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/ILocalStore.h"

namespace pelloria::platform {

// The local store a device stand-in keeps its state in, in the data folder. An unreadable store
// is set aside and the state starts empty; that and every failed write are logged under the
// stand-in's name, never with the values.
class SdkStore {
 public:
  // Null when the store cannot be opened: the stand-in then keeps its state for this run only.
  static std::shared_ptr<ILocalStore> open(const std::filesystem::path& folder, const char* name, const std::string& what);
  static void flush(const std::shared_ptr<ILocalStore>& store, const std::string& what);
};

}  // namespace pelloria::platform
