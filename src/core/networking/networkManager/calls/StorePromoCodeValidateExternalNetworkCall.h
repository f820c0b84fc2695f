/*
 * Declares a promo-code check that a derived call can reuse under another path: the public
 * constructor supplies this class's path, the protected one takes any. The session token is named
 * through settingParams, while the check's own values wait in a member until setServiceParams
 * runs.
 */
#pragma once

#include <optional>
#include <string>

#include "core/networking/networkManager/AbstractPlatformNetworkCall.h"
#include "core/networking/networkManager/ServiceParams.h"

namespace pelloria::networking {

// Checks a promo code for items and a currency. Its values go in at the settings step, after the
// session token, each left out when it is none.
class StorePromoCodeValidateExternalNetworkCall : public AbstractPlatformNetworkCall {
 public:
  static constexpr const char* PATH = "Store/PromoCodeValidateExternal";
  using Text = std::optional<std::string>;

  StorePromoCodeValidateExternalNetworkCall(Text keyQuantitySaleKeyList, Text currencyKey, Text promoCodeKey,
                                            CallCallback callback = {}, bool useCachedData = true,
                                            bool preventDuplicateSends = true)
      : StorePromoCodeValidateExternalNetworkCall(PATH, std::move(keyQuantitySaleKeyList), std::move(currencyKey),
                                                  std::move(promoCodeKey), std::move(callback), useCachedData,
                                                  preventDuplicateSends) {}

  void setServiceParams(std::shared_ptr<ServiceParams> settings) override;

 protected:
  StorePromoCodeValidateExternalNetworkCall(std::string path, Text keyQuantitySaleKeyList, Text currencyKey,
                                            Text promoCodeKey, CallCallback callback, bool useCachedData,
                                            bool preventDuplicateSends);
  // Pairs the parameter name with the setting it is read from. The same token goes out as
  // userAuthToken in the profile save.
  std::vector<SettingParam> settingParams() const override {
    return {{"userSessionKey", ServiceParams::USER_AUTH_TOKEN}};
  }

 private:
  // Filled by the constructor and walked in order at the settings step, so its order is the order
  // in which the values are set.
  std::vector<KeyValuePair> _values;
};

}  // namespace pelloria::networking
