#pragma once

#include <optional>
#include <string>

#include "core/networking/networkManager/AbstractPlatformNetworkCall.h"
#include "core/networking/networkManager/NetworkManagerUtil.h"

namespace pelloria::networking {

// Reads one category of a player's inventory; without a user id the settings step puts the
// signed-in player's login in its first place. Each item's key, payload and quantity carry the
// reply's signature.
class UserInventoryGetCategoryNetworkCall : public AbstractPlatformNetworkCall {
 public:
  static constexpr const char* PATH = "User/Inventory/GetCategory";

  UserInventoryGetCategoryNetworkCall(std::optional<std::string> userId, std::optional<std::string> categoryKey,
                                      bool recursive = true, CallCallback callback = {}, bool useCachedData = true,
                                      bool preventDuplicateSends = true)
      : AbstractPlatformNetworkCall(PATH,
                                    {{"userId", NetworkManagerUtil::textOrNull(userId)},
                                     {"categoryKey", NetworkManagerUtil::textOrNull(categoryKey)},
                                     {"recursive", recursive}},
                                    std::move(callback), useCachedData, preventDuplicateSends) {}

  std::string requestMethod() const override { return "GET"; }
  void setServiceParams(std::shared_ptr<ServiceParams> settings) override;

 protected:
  std::vector<platform::json::Value> signatureKeys(const platform::json::Value& result) const override {
    return listFieldTexts(result, {"Key", "PrivatePayload", "Quantity"});
  }
};

}  // namespace pelloria::networking
