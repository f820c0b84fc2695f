#pragma once

#include <optional>
#include <string>

#include "core/networking/networkManager/AbstractPlatformNetworkCall.h"

namespace pelloria::networking {

// Asks the platform for a transaction id, issued for one write; the "Result" is the id.
class SecurityTransactionUniqIdCreateNetworkCall : public AbstractPlatformNetworkCall {
 public:
  static constexpr const char* PATH = "Security/TransactionUniqIdCreate";

  explicit SecurityTransactionUniqIdCreateNetworkCall(std::optional<std::string> settings, CallCallback callback = {},
                                                      bool useCachedData = true, bool preventDuplicateSends = true);

  void setServiceParams(std::shared_ptr<ServiceParams> settings) override;
};

}  // namespace pelloria::networking
