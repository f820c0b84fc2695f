/*
 * Requests a full inventory with GET and tells which reply fields the signature covers. The player
 * id and the includeEmpty flag are set at construction, and the authorization key is named for the
 * settings step.
 */
#pragma once

#include <optional>
#include <string>

#include "core/networking/networkManager/AbstractPlatformNetworkCall.h"
#include "core/networking/networkManager/NetworkManagerUtil.h"
#include "core/networking/networkManager/ServiceParams.h"

namespace pelloria::networking {

// Reads a player's whole inventory; each item's key, payload and quantity carry the reply's
// signature.
class UserInventoryGetAllNetworkCall : public AbstractPlatformNetworkCall {
 public:
  static constexpr const char* PATH = "User/Inventory/GetAll";

  // A missing user id goes in as null. This class does not put the signed-in player's login there,
  // as the category read does.
  UserInventoryGetAllNetworkCall(std::optional<std::string> userId, bool includeEmpty, CallCallback callback = {},
                                 bool useCachedData = true, bool preventDuplicateSends = true)
      : AbstractPlatformNetworkCall(PATH, {{"userId", NetworkManagerUtil::textOrNull(userId)}, {"includeEmpty", includeEmpty}},
                                    std::move(callback), useCachedData, preventDuplicateSends) {}

  std::string requestMethod() const override { return "GET"; }

 protected:
  std::vector<SettingParam> settingParams() const override {
    return {{"authorizationKey", ServiceParams::AUTHORIZATION_KEY}};
  }
  // The result is a list, so listFieldTexts is used; the read of a single item uses fieldTexts
  // instead.
  std::vector<platform::json::Value> signatureKeys(const platform::json::Value& result) const override {
    return listFieldTexts(result, {"Key", "PrivatePayload", "Quantity"});
  }
};

}  // namespace pelloria::networking
