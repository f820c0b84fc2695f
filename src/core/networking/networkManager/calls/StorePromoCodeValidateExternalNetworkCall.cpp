/*
 * Holds the promo-code values back at construction and adds them when the service settings arrive.
 * The constructor hands the base an empty parameter list and keeps the three values aside for the
 * settings step.
 */
#include "core/networking/networkManager/calls/StorePromoCodeValidateExternalNetworkCall.h"

#include "core/networking/networkManager/NetworkManagerUtil.h"
#include "core/networking/networkManager/ServiceParams.h"

namespace pelloria::networking {

StorePromoCodeValidateExternalNetworkCall::StorePromoCodeValidateExternalNetworkCall(
    std::string path, Text keyQuantitySaleKeyList, Text currencyKey, Text promoCodeKey, CallCallback callback,
    bool useCachedData, bool preventDuplicateSends)
    : AbstractPlatformNetworkCall(std::move(path), {}, std::move(callback), useCachedData, preventDuplicateSends),
      _values{{"keyQuantitySaleKeyList", NetworkManagerUtil::textOrNull(keyQuantitySaleKeyList)},
              {"currencyKey", NetworkManagerUtil::textOrNull(currencyKey)},
              {"promoCodeKey", NetworkManagerUtil::textOrNull(promoCodeKey)}} {}

void StorePromoCodeValidateExternalNetworkCall::setServiceParams(std::shared_ptr<ServiceParams> settings) {
  // Runs first so that the session token stands ahead of the values set below. The pointer is
  // moved from here, so nothing after this line may read it.
  AbstractPlatformNetworkCall::setServiceParams(std::move(settings));
  for (const auto& pair : _values) setParamValue(pair.key(), pair.value);
}

}  // namespace pelloria::networking
