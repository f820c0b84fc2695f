#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pelloria::platform {

// One purchase the sandbox store keeps until it is consumed. json is the record as the store
// signed it ({"orderId", "productId", "purchaseTime", "purchaseToken"}); signature is the Base64
// text of its RSA-SHA256 signature under the store's key.
struct BillingPurchase {
  std::string orderId;
  std::string itemId;
  std::int64_t purchaseTime = 0;  // milliseconds since the epoch
  std::string token;
  std::string json;
  std::string signature;
};

struct BillingItemDetails {
  std::string itemId;
  std::string title;
  std::string description;
  std::string price;  // as the store writes it, "$4.99"
};

// The data of every notice of the billing extension; each notice fills what its kind names.
struct BillingNotice {
  std::vector<BillingPurchase> purchases;   // purchase succeeded, owned items loaded
  std::vector<BillingItemDetails> details;  // item details loaded
  std::string itemId;                       // purchase failed, consumption succeeded
  std::string error;                        // every failure
  bool cancelled = false;                   // purchase failed: the person said no
};

}  // namespace pelloria::platform
