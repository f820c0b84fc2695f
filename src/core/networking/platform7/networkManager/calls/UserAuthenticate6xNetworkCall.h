#pragma once

#include "core/networking/platform7/networkManager/calls/AbstractPlatformNetworkCall.h"

namespace pelloria::networking::platform7 {

// Trades the platform session token for a platform-7 one at the authentication module. Its
// result's ErrorCode is the answer's "Code" (0 without one); 1006 when no JSON object came.
class UserAuthenticate6xNetworkCall : public AbstractPlatformNetworkCall {
 public:
  static constexpr const char* PATH = "user/authenticate6x";

  explicit UserAuthenticate6xNetworkCall(std::string moduleUrl, CallCallback callback = {}, bool useCachedData = true)
      : AbstractPlatformNetworkCall(std::move(moduleUrl), PATH, {}, std::move(callback), useCachedData) {}

  std::string requestMethod() const override { return "GET"; }
  bool writes() const override { return true; }
  void setServiceParams(std::shared_ptr<ServiceParams> settings) override;

 protected:
  CallResult processData(const std::optional<std::string>& raw) override;
};

}  // namespace pelloria::networking::platform7
