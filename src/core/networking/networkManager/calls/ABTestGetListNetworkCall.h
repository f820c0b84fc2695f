/*
 * Describes a GET request for the list of tests, with no parameters of its own and no session
 * token.
 */
#pragma once

#include "core/networking/networkManager/AbstractPlatformNetworkCall.h"
#include "core/networking/networkManager/NetworkCallTypes.h"

namespace pelloria::networking {

// Lists the game's A/B tests.
class ABTestGetListNetworkCall : public AbstractPlatformNetworkCall {
 public:
  // Being explicit, it keeps a bare callback from turning into a call by implicit conversion.
  explicit ABTestGetListNetworkCall(CallCallback callback = {}, bool useCachedData = true,
                                    bool preventDuplicateSends = true)
      : AbstractPlatformNetworkCall(NetworkCallTypes::AB_TEST_GET_LIST, {}, std::move(callback), useCachedData,
                                    preventDuplicateSends) {}

  std::string requestMethod() const override { return "GET"; }
};

}  // namespace pelloria::networking
