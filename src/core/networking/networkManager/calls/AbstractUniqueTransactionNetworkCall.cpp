#include "core/networking/networkManager/calls/AbstractUniqueTransactionNetworkCall.h"

#include "core/networking/networkManager/ServiceErrorCodes.h"
#include "core/networking/networkManager/calls/SecurityTransactionUniqIdCreateNetworkCall.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria::networking {

AbstractUniqueTransactionNetworkCall::AbstractUniqueTransactionNetworkCall(std::string path,
                                                                           std::vector<KeyValuePair> params,
                                                                           CallCallback callback)
    : AbstractPlatformNetworkCall(std::move(path), std::move(params), std::move(callback), true, false) {}

AbstractUniqueTransactionNetworkCall::~AbstractUniqueTransactionNetworkCall() = default;

void AbstractUniqueTransactionNetworkCall::executeInternal() {
  const std::weak_ptr<AbstractNetworkCall> weak = weak_from_this();
  auto onId = [this](const CallResult& result) { takeTransactionId(result); };
  _idCall = std::make_shared<SecurityTransactionUniqIdCreateNetworkCall>(std::nullopt, CallCallback(onId, weak), false,
                                                                        false);
  if (runtime()) _idCall->setRuntime(*runtime());
  _idCall->setServiceParams(serviceParams());
  const auto idCall = _idCall;  // it may finish, and this call with it, before execute returns
  idCall->execute();
}

void AbstractUniqueTransactionNetworkCall::takeTransactionId(const CallResult& result) {
  _idCall.reset();
  if (finished()) return;
  const std::int64_t transactionId = result ? BaseEntity::parseAsInteger(result->Result) : 0;
  if (transactionId == 0) {
    const int code = result && result->ErrorCode != 0 ? result->ErrorCode : ServiceErrorCodes::BAD_RESULT;
    return stop(PlatformCallResult::withCode(code));
  }
  onGetTransactionId(transactionId);
  AbstractPlatformNetworkCall::executeInternal();
}

void AbstractUniqueTransactionNetworkCall::onGetTransactionId(std::int64_t transactionId) {
  setParamValue("transactionUniqId", transactionId);
  auto signList = _signParams;
  signList.emplace_back(std::to_string(transactionId));
  if (signsDiscountList()) signList.push_back(getParamValue("discountTypeKeyList"));
  addTimestampAndSignature(std::move(signList));
}

void AbstractUniqueTransactionNetworkCall::destroy() {
  // A stopped write must not act on its id call's late reply.
  if (const auto idCall = std::exchange(_idCall, nullptr)) {
    idCall->setCallback({});
    idCall->stop();
  }
  AbstractPlatformNetworkCall::destroy();
}

}  // namespace pelloria::networking
