#pragma once

#include <string>

namespace pelloria {

// What a purchase cost.
struct PriceInfo {
  double price = 0;
  double amount = 0;
  double taxAmount = 0;
  std::string currencyCode = "USD";
};

}  // namespace pelloria
