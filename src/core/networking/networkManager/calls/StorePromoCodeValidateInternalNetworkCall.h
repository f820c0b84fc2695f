/*
 * Sends the external promo-code check to a different path, inheriting its parameters, session
 * token and settings step unchanged.
 */
#pragma once

#include "core/networking/networkManager/calls/StorePromoCodeValidateExternalNetworkCall.h"

namespace pelloria::networking {

// The promo-code check of the platform's own codes: the external check on its own path.
class StorePromoCodeValidateInternalNetworkCall : public StorePromoCodeValidateExternalNetworkCall {
 public:
  // Hides the inherited PATH. Without this line the constructor below would still compile, but it
  // would pass the external check's path.
  static constexpr const char* PATH = "Store/PromoCodeValidateInternal";

  StorePromoCodeValidateInternalNetworkCall(Text keyQuantitySaleKeyList, Text currencyKey, Text promoCodeKey,
                                            CallCallback callback = {}, bool useCachedData = true,
                                            bool preventDuplicateSends = true)
      : StorePromoCodeValidateExternalNetworkCall(PATH, std::move(keyQuantitySaleKeyList), std::move(currencyKey),
                                                  std::move(promoCodeKey), std::move(callback), useCachedData,
                                                  preventDuplicateSends) {}
};

}  // namespace pelloria::networking
