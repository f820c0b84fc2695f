#pragma once

#include <cstdint>

#include "core/storage/IStorageManager.h"

namespace pelloria {

// The store is a file a user can edit, so a value of the wrong kind is converted the way the
// script runtime's Boolean(...) and int(...) would, never trusted.
class StoredValue {
 public:
  static bool asBoolean(const StorageValue& value);
  // Texts read as numbers ("12" is 12, blank is 0, anything else 0); fractions cut toward zero.
  static std::int32_t asInteger(const StorageValue& value);
};

}  // namespace pelloria
