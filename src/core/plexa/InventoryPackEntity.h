#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/plexa/InventoryItemEntity.h"
#include "platform/json/Json.h"

namespace pelloria {

// A store pack of the web game platform, with the catalogue items it holds.
class InventoryPackEntity {
 public:
  std::string toString() const;

  std::string key;
  std::string imgUrl;
  std::optional<std::string> category;
  std::string description;
  std::string price;
  platform::json::Value sale;  // a list, null when none
  std::vector<InventoryItemEntity> catalogItem;
};

}  // namespace pelloria
