#pragma once

#include <any>
#include <string>

namespace pelloria {

// An item the player bought or owns: plain data, nothing checked. data is the store's own
// record, unchanged; transactionId is the store's order id.
struct DefaultIAPInventoryItem {
  std::string id;
  std::string title;
  std::string description;
  int quantity = 0;
  std::any data;
  std::string transactionId;
  std::string receipt;
};

}  // namespace pelloria
