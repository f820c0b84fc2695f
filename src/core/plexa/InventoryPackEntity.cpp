/*
 * Formats a pack as one line, with its items' texts joined by commas and null for an absent
 * category.
 */
#include "core/plexa/InventoryPackEntity.h"

namespace pelloria {

std::string InventoryPackEntity::toString() const {
  std::string items;
  for (const auto& item : catalogItem) items += (items.empty() ? "" : ",") + item.toString();
  return "InventoryPackEntity key=" + key + " category=" + category.value_or("null") + " description=" +
         description + " price=" + price + " catalogItem::" + items;
}

}  // namespace pelloria
