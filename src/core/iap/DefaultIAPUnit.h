#pragma once

#include <optional>
#include <string>

#include "core/iap/DefaultIAPInventoryItem.h"

namespace pelloria {

// A purchasable unit with its price: what the store offers, plain data like the items.
struct DefaultIAPUnit : DefaultIAPInventoryItem {
  std::optional<double> price;
  std::optional<std::string> priceAsString;  // as the store writes it
  std::optional<std::string> currency;       // a code such as "USD"
};

}  // namespace pelloria
