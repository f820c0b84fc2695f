#pragma once

#include <cstdint>
#include <string>

namespace pelloria {

// A catalogue item of a store pack on the web game platform.
class InventoryItemEntity {
 public:
  std::string toString() const;

  std::string key;
  std::string imgUrl;
  std::string description;
  bool category = false;
  std::int32_t quantity = 0;
};

}  // namespace pelloria
