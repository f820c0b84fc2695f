#pragma once

#include "core/networking/networkManager/AbstractPlatformNetworkCall.h"
#include "core/networking/networkManager/NetworkCallTypes.h"

namespace pelloria::networking {

// Asks the platform for its clock; the "Result" is a server date text.
class MiscGetServerTimeNetworkCall : public AbstractPlatformNetworkCall {
 public:
  explicit MiscGetServerTimeNetworkCall(CallCallback callback = {})
      : AbstractPlatformNetworkCall(NetworkCallTypes::GET_SERVER_TIME_MS, {}, std::move(callback)) {}

  std::string requestMethod() const override { return "GET"; }
};

}  // namespace pelloria::networking
