/*
 * Runs a write in two stages: fetch a transaction id, then sign and send. The id call is held in
 * _idCall while the write waits, and its callback continues into the base's sending step.
 * Subclasses supply the values to sign and may have the discount list signed too.
 */
#include "core/networking/networkManager/calls/AbstractUniqueTransactionNetworkCall.h"

#include "core/networking/networkManager/ServiceParams.h"
#include "core/networking/networkManager/calls/SecurityTransactionUniqIdCreateNetworkCall.h"

namespace pelloria::networking {

using IdCall = SecurityTransactionUniqIdCreateNetworkCall;

AbstractUniqueTransactionNetworkCall::AbstractUniqueTransactionNetworkCall(std::string path,
                                                                           std::vector<KeyValuePair> params,
                                                                           CallCallback callback, bool useCachedData,
                                                                           bool preventDuplicateSends)
    : AbstractPlatformNetworkCall(std::move(path), std::move(params), std::move(callback), useCachedData,
                                  preventDuplicateSends) {}

AbstractUniqueTransactionNetworkCall::~AbstractUniqueTransactionNetworkCall() = default;

std::vector<AbstractPlatformNetworkCall::SettingParam> AbstractUniqueTransactionNetworkCall::settingParams() const {
  return {{"userSessionKey", ServiceParams::USER_AUTH_TOKEN}};
}

void AbstractUniqueTransactionNetworkCall::executeInternal() {
  // The callback captures this, so the fetch must be cancelled before the call goes away; destroy
  // does that.
  IdCall::fetchFor(*this, _idCall, std::nullopt, serviceParams(), runtime(), [this](std::int64_t transactionId) {
    onGetTransactionId(transactionId);
    // The qualified name is needed: a plain call would enter this override again and fetch another
    // id.
    AbstractPlatformNetworkCall::executeInternal();
  });
}

void AbstractUniqueTransactionNetworkCall::onGetTransactionId(std::int64_t transactionId) {
  setParamValue("transactionUniqId", transactionId);
  // Works on a copy, so _signParams keeps only the call's own values. The order counts: own value
  // 5 and id 42 give 5, "42", then the discount list if signed.
  auto signList = _signParams;
  signList.emplace_back(std::to_string(transactionId));
  if (signsDiscountList()) signList.push_back(getParamValue("discountTypeKeyList"));
  addTimestampAndSignature(std::move(signList));
}

void AbstractUniqueTransactionNetworkCall::destroy() {
  IdCall::cancel(std::exchange(_idCall, nullptr));  // a stopped write must not act on a late id
  AbstractPlatformNetworkCall::destroy();
}

}  // namespace pelloria::networking
