/*
 * Builds the request that takes free items and settles at construction which value is signed. The
 * public constructor adds the store path and hands over to the protected one, which a derived call
 * uses with a path of its own. The protected constructor lays down the parameters first and then
 * picks the signed value out of them.
 */
#pragma once

#include <optional>
#include <string>

#include "core/networking/networkManager/NetworkManagerUtil.h"
#include "core/networking/networkManager/calls/AbstractUniqueTransactionNetworkCall.h"

namespace pelloria::networking {

// Takes free items, signed over the key-and-quantity list, the transaction id and the timestamp.
// The inventory's list save works the same on its own path.
class StoreGetFreeNetworkCall : public AbstractUniqueTransactionNetworkCall {
 public:
  static constexpr const char* PATH = "Store/GetFree";
  using Text = std::optional<std::string>;

  // The seven arguments passed on can reach only the protected constructor, as this one takes at
  // most six.
  StoreGetFreeNetworkCall(Text keyAndQuantityList, Text transactionType, Text transactionComment,
                          CallCallback callback = {}, bool useCachedData = true, bool preventDuplicateSends = true)
      : StoreGetFreeNetworkCall(PATH, std::move(keyAndQuantityList), std::move(transactionType),
                                std::move(transactionComment), std::move(callback), useCachedData,
                                preventDuplicateSends) {}

 protected:
  StoreGetFreeNetworkCall(std::string path, Text keyAndQuantityList, Text transactionType, Text transactionComment,
                          CallCallback callback, bool useCachedData, bool preventDuplicateSends)
      : AbstractUniqueTransactionNetworkCall(std::move(path),
                                             {{"keyAndQuantityList", NetworkManagerUtil::textOrNull(keyAndQuantityList)},
                                              {"transactionType", NetworkManagerUtil::textOrNull(transactionType)},
                                              {"transactionComment", NetworkManagerUtil::textOrNull(transactionComment)}},
                                             std::move(callback), useCachedData, preventDuplicateSends) {
    // Takes the key-and-quantity list by position, as the first entry above. An entry put in front
    // of it would be signed in its place.
    _signParams = {paramData().front().value};
  }
};

}  // namespace pelloria::networking
