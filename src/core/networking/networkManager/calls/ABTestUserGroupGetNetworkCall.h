/*
 * Describes the request for the signed-in player's group in one test. The test key and the assign
 * flag come from the caller, the session token from the shared settings.
 */
#pragma once

#include <optional>
#include <string>

#include "core/networking/networkManager/AbstractPlatformNetworkCall.h"
#include "core/networking/networkManager/NetworkCallTypes.h"
#include "core/networking/networkManager/NetworkManagerUtil.h"
#include "core/networking/networkManager/ServiceParams.h"

namespace pelloria::networking {

// Reads the signed-in player's group in a test, assigning one first when asked to.
class ABTestUserGroupGetNetworkCall : public AbstractPlatformNetworkCall {
 public:
  // autoAssign has no default, so the caller must decide whether this read may also assign a
  // group. A missing test key is passed as JSON null.
  ABTestUserGroupGetNetworkCall(const std::optional<std::string>& testKey, bool autoAssign, CallCallback callback = {},
                                bool useCachedData = true, bool preventDuplicateSends = true)
      : AbstractPlatformNetworkCall(NetworkCallTypes::AB_TEST_USER_GROUP_GET,
                                    {{"testKey", NetworkManagerUtil::textOrNull(testKey)}, {"autoAssign", autoAssign}},
                                    std::move(callback), useCachedData, preventDuplicateSends) {}

 protected:
  // Names the setting to read, not its value; the token stays in ServiceParams.
  std::vector<SettingParam> settingParams() const override {
    return {{"userSessionKey", ServiceParams::USER_AUTH_TOKEN}};
  }
};

}  // namespace pelloria::networking
