/*
 * Describes a GET request for the tests of the signed-in player. The caller supplies no
 * parameters: the player is identified by the session token alone.
 */
#pragma once

#include "core/networking/networkManager/AbstractPlatformNetworkCall.h"
#include "core/networking/networkManager/NetworkCallTypes.h"
#include "core/networking/networkManager/ServiceParams.h"

namespace pelloria::networking {

// Lists the A/B tests the signed-in player takes part in.
class ABTestUserTestGetListNetworkCall : public AbstractPlatformNetworkCall {
 public:
  explicit ABTestUserTestGetListNetworkCall(CallCallback callback = {}, bool useCachedData = true,
                                            bool preventDuplicateSends = true)
      : AbstractPlatformNetworkCall(NetworkCallTypes::AB_TEST_USER_TEST_GET_LIST, {}, std::move(callback),
                                    useCachedData, preventDuplicateSends) {}

  std::string requestMethod() const override { return "GET"; }

 protected:
  // The token is named by its settings key, which is what sets this list apart from the one of all
  // the game's tests.
  std::vector<SettingParam> settingParams() const override {
    return {{"userSessionKey", ServiceParams::USER_AUTH_TOKEN}};
  }
};

}  // namespace pelloria::networking
