#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/networking/networkManager/AbstractJavascriptNetworkCall.h"

namespace pelloria::networking {

class SecurityTransactionUniqIdCreateNetworkCall;

// The hosting page's purchase: a transaction id first, then the page's "purchaseItem" with the
// product address, the quantities, the id, the price point and the receiver of its answer. Never
// cached, batched or watched: it may wait on the player as long as the page takes. Without an id
// the page is not called and the purchase ends with the id call's code.
class PurchaseItemNetworkCall : public AbstractJavascriptNetworkCall {
 public:
  static constexpr const char* API = "qorFB.payments";

  explicit PurchaseItemNetworkCall(std::string key, std::string saleKey = "", CallCallback callback = {},
                                   std::int32_t quantity = 1, std::string transactionType = "",
                                   std::string transactionComment = "", std::int32_t quantityMin = 1,
                                   std::int32_t quantityMax = 1, std::string pricepointId = "",
                                   std::string userLocale = "");
  ~PurchaseItemNetworkCall() override;

  bool batchable() const override { return false; }
  bool writes() const override { return true; }
  bool watched() const override { return false; }
  // "product" is the product page's address with the key, sale key and locale percent-encoded;
  // without the address there is none and the purchase ends with 1005.
  void setServiceParams(std::shared_ptr<ServiceParams> settings) override;
  void destroy() override;

 protected:
  void executeInternal() override;
  // The caller hears ErrorCode, ErrorMessage and the page's answer with "key" added as Result.
  void onJSCallComplete(const platform::json::Value& answer) override;

 private:
  void onTransactionId(std::int64_t requestId);

  std::string _key, _saleKey, _pricepointId, _userLocale;
  std::int32_t _quantity, _quantityMin, _quantityMax;
  std::string _settings;
  std::shared_ptr<SecurityTransactionUniqIdCreateNetworkCall> _idCall;
};

}  // namespace pelloria::networking
