#pragma once

#include "core/networking/networkManager/AbstractPlatformNetworkCall.h"
#include "core/networking/networkManager/ServiceParams.h"

namespace pelloria::networking {

// Reads the platform profiles of the given logins; the "Result" is a list of user-details records.
class UserDetailsGetListNetworkCall : public AbstractPlatformNetworkCall {
 public:
  static constexpr const char* PATH = "User/Details/GetList";

  explicit UserDetailsGetListNetworkCall(platform::json::Value logins, CallCallback callback = {},
                                         bool useCachedData = true, bool preventDuplicateSends = true)
      : AbstractPlatformNetworkCall(PATH, {KeyValuePair("logins", std::move(logins))}, std::move(callback),
                                    useCachedData, preventDuplicateSends) {}

 protected:
  std::vector<SettingParam> settingParams() const override {
    return {{"authorizationKey", ServiceParams::AUTHORIZATION_KEY}};
  }
};

}  // namespace pelloria::networking
