#include "core/networking/networkManager/calls/SecurityTransactionUniqIdCreateNetworkCall.h"

#include "core/networking/networkManager/ServiceParams.h"

namespace pelloria::networking {

namespace {

platform::json::Value textOrNull(const std::optional<std::string>& text) {
  return text ? platform::json::Value(*text) : platform::json::Value();
}

}  // namespace

SecurityTransactionUniqIdCreateNetworkCall::SecurityTransactionUniqIdCreateNetworkCall(
    std::optional<std::string> settings, CallCallback callback, bool useCachedData, bool preventDuplicateSends)
    : AbstractPlatformNetworkCall(PATH, {KeyValuePair("settings", textOrNull(settings))}, std::move(callback),
                                  useCachedData, preventDuplicateSends) {}

void SecurityTransactionUniqIdCreateNetworkCall::setServiceParams(std::shared_ptr<ServiceParams> settings) {
  if (settings) setParamValue("userSessionKey", textOrNull(settings->getData(ServiceParams::USER_AUTH_TOKEN)));
  AbstractPlatformNetworkCall::setServiceParams(std::move(settings));
}

}  // namespace pelloria::networking
