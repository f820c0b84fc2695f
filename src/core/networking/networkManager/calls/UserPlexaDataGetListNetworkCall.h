/*
 * Requests chosen data keys for a set of logins and tells which reply fields the signature covers.
 * Both selections are set at construction, and the authorization key is named for the settings
 * step.
 */
#pragma once

#include <optional>
#include <string>

#include "core/networking/networkManager/AbstractPlatformNetworkCall.h"
#include "core/networking/networkManager/NetworkManagerUtil.h"
#include "core/networking/networkManager/ServiceParams.h"

namespace pelloria::networking {

// Reads keys of several players' platform data; each entry's key and value carry the reply's
// signature.
class UserPlexaDataGetListNetworkCall : public AbstractPlatformNetworkCall {
 public:
  static constexpr const char* PATH = "User/PlexaData/GetList";

  // Keys and logins are each one text, passed on without being split or checked here, so the
  // caller supplies them already joined. A missing one goes in as null.
  UserPlexaDataGetListNetworkCall(std::optional<std::string> keys, std::optional<std::string> logins,
                                  CallCallback callback = {}, bool useCachedData = true,
                                  bool preventDuplicateSends = true)
      : AbstractPlatformNetworkCall(PATH,
                                    {{"keys", NetworkManagerUtil::textOrNull(keys)},
                                     {"logins", NetworkManagerUtil::textOrNull(logins)}},
                                    std::move(callback), useCachedData, preventDuplicateSends) {}

 protected:
  std::vector<SettingParam> settingParams() const override {
    return {{"authorizationKey", ServiceParams::AUTHORIZATION_KEY}};
  }
  // The texts come from the entries of the result list. These replies carry "Value" where the
  // inventory reads use "PrivatePayload" and "Quantity".
  std::vector<platform::json::Value> signatureKeys(const platform::json::Value& result) const override {
    return listFieldTexts(result, {"Key", "Value"});
  }
};

}  // namespace pelloria::networking
