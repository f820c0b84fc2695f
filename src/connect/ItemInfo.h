#pragma once

#include <cstdint>
#include <string>

namespace pelloria {

// An item bought, paid with or changed in the inventory.
struct ItemInfo {
  std::string key;
  std::string name;
  std::string type;
  std::int32_t quantity = 0;
};

}  // namespace pelloria
