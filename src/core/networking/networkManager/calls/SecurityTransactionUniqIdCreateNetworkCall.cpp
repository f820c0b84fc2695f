/*
 * Fetches the transaction id that a write needs before it can go out. fetchFor() creates the id
 * call, stores it in the write's slot and executes it; the reply either hands the id to onId or
 * stops the write with an error code. cancel() is the way out for a write that ends first.
 */
#include "core/networking/networkManager/calls/SecurityTransactionUniqIdCreateNetworkCall.h"

#include "core/networking/networkManager/NetworkManagerUtil.h"
#include "core/networking/networkManager/ServiceErrorCodes.h"
#include "core/networking/networkManager/ServiceParams.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria::networking {

SecurityTransactionUniqIdCreateNetworkCall::SecurityTransactionUniqIdCreateNetworkCall(
    std::optional<std::string> settings, CallCallback callback, bool useCachedData, bool preventDuplicateSends)
    : AbstractPlatformNetworkCall(PATH, {KeyValuePair("settings", NetworkManagerUtil::textOrNull(settings))},
                                  std::move(callback), useCachedData, preventDuplicateSends) {}

void SecurityTransactionUniqIdCreateNetworkCall::fetchFor(AbstractNetworkCall& write, Slot& slot,
                                                          std::optional<std::string> settingsText,
                                                          std::shared_ptr<ServiceParams> settings,
                                                          platform::IRuntime* runtime,
                                                          std::function<void(std::int64_t)> onId) {
  // The write owns the callback, so the slot and the write are there whenever it runs.
  auto onReply = [&write, &slot, onId = std::move(onId)](const CallResult& result) {
    // Cleared before anything else, so the write no longer holds a call that has already replied.
    slot.reset();
    if (write.finished()) return;
    const std::int64_t transactionId = result ? BaseEntity::parseAsInteger(result->Result) : 0;
    if (transactionId != 0) return onId(transactionId);
    // Reached when the id is 0 or there is no result. A reply with error code 12 and no id stops
    // the write with 12; with error code 0 it is BAD_RESULT. A nonzero id is used whatever the
    // error code says.
    const int code = result && result->ErrorCode != 0 ? result->ErrorCode : ServiceErrorCodes::BAD_RESULT;
    write.stop(PlatformCallResult::withCode(code));
  };
  slot = std::make_shared<SecurityTransactionUniqIdCreateNetworkCall>(
      std::move(settingsText), CallCallback(std::move(onReply), write.weak_from_this()), false, false);
  if (runtime) slot->setRuntime(*runtime);
  slot->setServiceParams(std::move(settings));
  const auto idCall = slot;  // it may finish, and the write with it, before execute returns
  idCall->execute();
}

void SecurityTransactionUniqIdCreateNetworkCall::cancel(std::shared_ptr<SecurityTransactionUniqIdCreateNetworkCall> call) {
  if (!call) return;
  // The callback goes first, so that stop() cannot report back to the write that is being ended.
  call->setCallback({});
  call->stop();
}

}  // namespace pelloria::networking
