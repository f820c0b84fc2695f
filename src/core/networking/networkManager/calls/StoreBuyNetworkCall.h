#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/networking/networkManager/calls/AbstractUniqueTransactionNetworkCall.h"

namespace pelloria::networking {

// Buys items against a payment key, signed over the items, the key, the price, the transaction
// id, the discount list and the timestamp. Every value goes in at the settings step, each left
// out when it is none.
class StoreBuyNetworkCall : public AbstractUniqueTransactionNetworkCall {
 public:
  static constexpr const char* PATH = "Store/Buy";
  using Text = std::optional<std::string>;

  StoreBuyNetworkCall(Text keyQuantitySaleKeyList, Text paymentKey, std::int32_t totalPrice, Text transactionType,
                      Text transactionComment, Text discountTypeKeyList = std::nullopt, CallCallback callback = {},
                      bool useCachedData = true, bool preventDuplicateSends = true);

  void setServiceParams(std::shared_ptr<ServiceParams> settings) override;

 protected:
  StoreBuyNetworkCall(std::string path, Text keyQuantitySaleKeyList, Text paymentKey, platform::json::Value totalPrice,
                      Text transactionType, Text transactionComment, Text discountTypeKeyList, CallCallback callback,
                      bool useCachedData, bool preventDuplicateSends);

  bool signsDiscountList() const override { return true; }

 private:
  std::vector<KeyValuePair> _values;  // set as parameters once the settings come
};

}  // namespace pelloria::networking
