/*
 * Formats a catalogue item as one line of labelled fields, with category as true or false.
 */
#include "core/plexa/InventoryItemEntity.h"

namespace pelloria {

std::string InventoryItemEntity::toString() const {
  return "InventoryItemEntity: key=" + key + " imgUrl=" + imgUrl + " description=" + description +
         " category=" + (category ? "true" : "false") + " quantity=" + std::to_string(quantity);
}

}  // namespace pelloria
