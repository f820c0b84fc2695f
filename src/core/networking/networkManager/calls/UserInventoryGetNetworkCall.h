#pragma once

#include <optional>
#include <string>

#include "core/networking/networkManager/AbstractPlatformNetworkCall.h"

namespace pelloria::networking {

// Reads one inventory item of a player, "me" standing for the signed-in player's login; the
// item's key, payload and quantity carry the reply's signature.
class UserInventoryGetNetworkCall : public AbstractPlatformNetworkCall {
 public:
  static constexpr const char* PATH = "User/Inventory/Get";
  static constexpr const char* ME = "me";

  explicit UserInventoryGetNetworkCall(std::optional<std::string> key, std::optional<std::string> userId = ME,
                                       CallCallback callback = {}, bool useCachedData = true,
                                       bool preventDuplicateSends = true);

  std::string requestMethod() const override { return "GET"; }
  void setServiceParams(std::shared_ptr<ServiceParams> settings) override;

 protected:
  std::vector<platform::json::Value> signatureKeys(const platform::json::Value& result) const override;

 private:
  std::optional<std::string> _userId;
};

}  // namespace pelloria::networking
