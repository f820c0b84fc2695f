/*
 * Sends the free-items request to the inventory's path, with the same parameters and the same
 * signed value.
 */
#pragma once

#include "core/networking/networkManager/calls/StoreGetFreeNetworkCall.h"

namespace pelloria::networking {

// Saves inventory quantities as one transaction: the free-items write on the inventory's path.
class UserInventorySaveListNetworkCall : public StoreGetFreeNetworkCall {
 public:
  // Hides the PATH of the free-items call; the constructor below passes this one to the protected
  // constructor, which takes the path as its first argument.
  static constexpr const char* PATH = "User/Inventory/SaveList";

  UserInventorySaveListNetworkCall(Text keyAndQuantityList, Text transactionType, Text transactionComment,
                                   CallCallback callback = {}, bool useCachedData = true,
                                   bool preventDuplicateSends = true)
      : StoreGetFreeNetworkCall(PATH, std::move(keyAndQuantityList), std::move(transactionType),
                                std::move(transactionComment), std::move(callback), useCachedData,
                                preventDuplicateSends) {}
};

}  // namespace pelloria::networking
