/*
 * Runs a purchase through the hosting page in two steps. setServiceParams() prepares the product
 * address and quantities, then execution claims the page's callback and asks the platform for a
 * transaction id. Only when that id arrives does onTransactionId() add the last parameters and
 * call the page. The page's answer comes back through onJSCallComplete(), while destroy() cancels
 * an id request still under way.
 */
#include "core/networking/networkManager/calls/PurchaseItemNetworkCall.h"

#include "core/networking/networkManager/NetworkCallTypes.h"
#include "core/networking/networkManager/NetworkManagerUtil.h"
#include "core/networking/networkManager/ServiceErrorCodes.h"
#include "core/networking/networkManager/ServiceParams.h"
#include "core/networking/networkManager/calls/SecurityTransactionUniqIdCreateNetworkCall.h"

namespace pelloria::networking {

using platform::json::Value;
using IdCall = SecurityTransactionUniqIdCreateNetworkCall;

// The transaction type and comment are not page parameters: they go into the settings text of the
// id request. Type "A" and comment "B" give "TransactionType,A;TransactionComment,B;".
PurchaseItemNetworkCall::PurchaseItemNetworkCall(std::string key, std::string saleKey, CallCallback callback,
                                                 std::int32_t quantity, std::string transactionType,
                                                 std::string transactionComment, std::int32_t quantityMin,
                                                 std::int32_t quantityMax, std::string pricepointId,
                                                 std::string userLocale)
    : AbstractJavascriptNetworkCall(NetworkCallTypes::PURCHASE_ITEM, {}, std::move(callback), false, false, API),
      _key(std::move(key)),
      _saleKey(std::move(saleKey)),
      _pricepointId(std::move(pricepointId)),
      _userLocale(std::move(userLocale)),
      _quantity(quantity),
      _quantityMin(quantityMin),
      _quantityMax(quantityMax),
      _settings("TransactionType," + transactionType + ";TransactionComment," + transactionComment + ";") {}

PurchaseItemNetworkCall::~PurchaseItemNetworkCall() = default;

void PurchaseItemNetworkCall::setServiceParams(std::shared_ptr<ServiceParams> settings) {
  AbstractJavascriptNetworkCall::setServiceParams(std::move(settings));
  if (const auto page = setting(ServiceParams::PRODUCT_PAGE_URL)) {
    // Encoding keeps a key from breaking the query: key "a&b" with sale key "s1" gives
    // "?Key=a%26b&SaleKey=s1".
    std::string product = *page + "?Key=" + NetworkManagerUtil::percentEncode(_key);
    if (!_saleKey.empty()) product += "&SaleKey=" + NetworkManagerUtil::percentEncode(_saleKey);
    if (!_userLocale.empty()) product += "&UserLocale=" + NetworkManagerUtil::percentEncode(_userLocale);
    setParamValue("product", product);
  }
  setParamValue("quantity", _quantity);
  setParamValue("quantityMin", _quantityMin);
  setParamValue("quantityMax", _quantityMax);
}

void PurchaseItemNetworkCall::executeInternal() {
  // A second purchase would take the page's one callback from the purchase waiting on it.
  if (getParamValue("product").is_null() || !claimCallbackName())
    return handleCallComplete(NetworkManagerUtil::codeReply(ServiceErrorCodes::NETWORK_ERROR));
  // _idCall is passed by reference, and fetchFor() fills it before the request starts, so
  // destroy() can reach the id call even then.
  IdCall::fetchFor(*this, _idCall, _settings, serviceParams(), runtime(),
                   [this](std::int64_t requestId) { onTransactionId(requestId); });
}

// Runs only with a nonzero id. It calls the base executeInternal(), as its own would ask for
// another id.
void PurchaseItemNetworkCall::onTransactionId(std::int64_t requestId) {
  setParamValue("requestId", requestId);
  setParamValue("pricepointId", _pricepointId);
  setParamValue("callbackReceiver", setting(ServiceParams::RUNTIME_ID).value_or(""));
  AbstractJavascriptNetworkCall::executeInternal();
}

void PurchaseItemNetworkCall::onJSCallComplete(const Value& answer) {
  // Only an object can take the extra "key", so a plain answer such as 7 is wrapped as {"Value":
  // 7} first. A "key" already in the page's object is overwritten.
  Value result = answer.is_object() ? answer : Value{{"Value", answer}};
  result["key"] = _key;
  AbstractJavascriptNetworkCall::onJSCallComplete(NetworkManagerUtil::createResultData(result));
}

void PurchaseItemNetworkCall::destroy() {
  IdCall::cancel(std::exchange(_idCall, nullptr));  // a stopped purchase must not act on a late id
  AbstractJavascriptNetworkCall::destroy();
}

}  // namespace pelloria::networking
