#pragma once

#include "core/networking/networkManager/calls/StoreBuyNetworkCall.h"

namespace pelloria::networking {

// The buy of an external payment: "Store/Buy" on its own path, with a price that may have cents.
class StoreBuyExternalNetworkCall : public StoreBuyNetworkCall {
 public:
  static constexpr const char* PATH = "Store/BuyExternal";

  StoreBuyExternalNetworkCall(Text keyQuantitySaleKeyList, Text paymentKey, double totalPrice, Text transactionType,
                              Text transactionComment, Text discountTypeKeyList = std::nullopt,
                              CallCallback callback = {}, bool useCachedData = true, bool preventDuplicateSends = true)
      : StoreBuyNetworkCall(PATH, std::move(keyQuantitySaleKeyList), std::move(paymentKey), totalPrice,
                            std::move(transactionType), std::move(transactionComment), std::move(discountTypeKeyList),
                            std::move(callback), useCachedData, preventDuplicateSends) {}
};

}  // namespace pelloria::networking
