#pragma once

#include <optional>
#include <string>

namespace pelloria {

// How an inventory change came about; every field may be missing.
struct InventoryTransactionInfo {
  std::optional<std::string> id;
  std::optional<std::string> provider;
  std::optional<std::string> type;
};

}  // namespace pelloria
