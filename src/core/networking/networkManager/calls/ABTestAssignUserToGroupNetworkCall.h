/*
 * Describes the request that assigns the signed-in player to a test group: its path, its two keys
 * and the setting that identifies the player. Sending and result handling are left to the base
 * call.
 */
#pragma once

#include <optional>
#include <string>

#include "core/networking/networkManager/AbstractPlatformNetworkCall.h"
#include "core/networking/networkManager/NetworkCallTypes.h"
#include "core/networking/networkManager/NetworkManagerUtil.h"
#include "core/networking/networkManager/ServiceParams.h"

namespace pelloria::networking {

// Puts the signed-in player into a group of a test. A write: each one reaches the platform.
class ABTestAssignUserToGroupNetworkCall : public AbstractPlatformNetworkCall {
 public:
  // A key that is not given is passed as JSON null, which stays distinct from an empty text.
  ABTestAssignUserToGroupNetworkCall(const std::optional<std::string>& testKey,
                                     const std::optional<std::string>& groupKey, CallCallback callback = {},
                                     bool useCachedData = true, bool preventDuplicateSends = true)
      : AbstractPlatformNetworkCall(NetworkCallTypes::AB_TEST_ASSIGN_USER_TO_GROUP,
                                    {{"testKey", NetworkManagerUtil::textOrNull(testKey)},
                                     {"groupKey", NetworkManagerUtil::textOrNull(groupKey)}},
                                    std::move(callback), useCachedData, preventDuplicateSends) {}

  // Marks the call as changing platform state, unlike the calls that only read tests.
  bool writes() const override { return true; }

 protected:
  // Pairs the request's parameter name with the settings key that holds its value, so callers
  // never pass the session token themselves.
  std::vector<SettingParam> settingParams() const override {
    return {{"userSessionKey", ServiceParams::USER_AUTH_TOKEN}};
  }
};

}  // namespace pelloria::networking
