#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/networking/networkManager/AbstractPlatformNetworkCall.h"
#include "core/networking/networkManager/ServiceParams.h"

namespace pelloria::networking {

// Asks the platform for a transaction id, issued for one write; the "Result" is the id.
class SecurityTransactionUniqIdCreateNetworkCall : public AbstractPlatformNetworkCall {
 public:
  static constexpr const char* PATH = "Security/TransactionUniqIdCreate";

  explicit SecurityTransactionUniqIdCreateNetworkCall(std::optional<std::string> settings, CallCallback callback = {},
                                                      bool useCachedData = true, bool preventDuplicateSends = true);

  using Slot = std::shared_ptr<SecurityTransactionUniqIdCreateNetworkCall>;
  // Runs the id call of one write at once, with the write's settings and runtime, never cached or
  // held back; the slot holds it until its reply. onId hears the id; a reply without one stops the
  // write with the id call's code (1006 when no number came).
  static void fetchFor(AbstractNetworkCall& write, Slot& slot, std::optional<std::string> settingsText,
                       std::shared_ptr<ServiceParams> settings, platform::IRuntime* runtime,
                       std::function<void(std::int64_t transactionId)> onId);
  // Ends an id call whose write is gone: its late reply reaches nobody.
  static void cancel(std::shared_ptr<SecurityTransactionUniqIdCreateNetworkCall> call);

 protected:
  std::vector<SettingParam> settingParams() const override {
    return {{"userSessionKey", ServiceParams::USER_AUTH_TOKEN}};
  }
};

}  // namespace pelloria::networking
