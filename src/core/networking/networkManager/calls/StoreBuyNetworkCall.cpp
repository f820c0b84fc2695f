/*
 * Prepares a store purchase from six values that are both sent and, in part, signed. Both
 * constructors end in the one that takes a path, which the external buy also uses with its own.
 * The values wait in _values until setServiceParams() copies them into the request, so they are
 * not among the parameters before that.
 */
#include "core/networking/networkManager/calls/StoreBuyNetworkCall.h"

#include "core/networking/networkManager/NetworkManagerUtil.h"

namespace pelloria::networking {

namespace {
constexpr auto textOrNull = NetworkManagerUtil::textOrNull;
}

StoreBuyNetworkCall::StoreBuyNetworkCall(Text keyQuantitySaleKeyList, Text paymentKey, std::int32_t totalPrice,
                                         Text transactionType, Text transactionComment, Text discountTypeKeyList,
                                         CallCallback callback, bool useCachedData, bool preventDuplicateSends)
    : StoreBuyNetworkCall(PATH, std::move(keyQuantitySaleKeyList), std::move(paymentKey), totalPrice,
                          std::move(transactionType), std::move(transactionComment), std::move(discountTypeKeyList),
                          std::move(callback), useCachedData, preventDuplicateSends) {}

// The price is a JSON value so that a whole number and one with cents share this constructor. The
// signature takes the first two entries of _values by index, so reordering that list changes what
// is signed.
StoreBuyNetworkCall::StoreBuyNetworkCall(std::string path, Text keyQuantitySaleKeyList, Text paymentKey,
                                         platform::json::Value totalPrice, Text transactionType,
                                         Text transactionComment, Text discountTypeKeyList, CallCallback callback,
                                         bool useCachedData, bool preventDuplicateSends)
    : AbstractUniqueTransactionNetworkCall(std::move(path), {}, std::move(callback), useCachedData,
                                           preventDuplicateSends),
      _values{{"keyQuantitySaleKeyList", textOrNull(keyQuantitySaleKeyList)},
              {"paymentKey", textOrNull(paymentKey)},
              {"totalPrice", totalPrice},
              {"transactionType", textOrNull(transactionType)},
              {"transactionComment", textOrNull(transactionComment)},
              {"discountTypeKeyList", textOrNull(discountTypeKeyList)}} {
  // The price signs in its shortest decimal form (5, 4.99), as it is sent.
  _signParams = {_values[0].value, _values[1].value, NetworkManagerUtil::valueText(totalPrice)};
}

void StoreBuyNetworkCall::setServiceParams(std::shared_ptr<ServiceParams> settings) {
  AbstractUniqueTransactionNetworkCall::setServiceParams(std::move(settings));
  // Runs after the base class has taken the settings; the base constructor was given an empty
  // parameter list, so this loop is what puts the six values into the request.
  for (const auto& pair : _values) setParamValue(pair.key(), pair.value);
}

}  // namespace pelloria::networking
