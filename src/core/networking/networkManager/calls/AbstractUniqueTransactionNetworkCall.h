#pragma once

#include <cstdint>

#include "core/networking/networkManager/AbstractPlatformNetworkCall.h"

namespace pelloria::networking {

class SecurityTransactionUniqIdCreateNetworkCall;

// A write that first fetches a transaction id, then sends itself signed with that id. Without an
// id it is not sent: it finishes with the id call's code (1006 when no id came). It cannot travel
// in a batch, where it would go out unsigned and without an id. Its settings step appends the
// session token as "userSessionKey".
class AbstractUniqueTransactionNetworkCall : public AbstractPlatformNetworkCall {
 public:
  AbstractUniqueTransactionNetworkCall(std::string path, std::vector<KeyValuePair> params, CallCallback callback = {},
                                       bool useCachedData = true, bool preventDuplicateSends = false);
  ~AbstractUniqueTransactionNetworkCall() override;

  bool batchable() const override { return false; }
  bool writes() const override { return true; }
  void destroy() override;

 protected:
  void executeInternal() override;
  // Adds the id and signs the request: the call's own values, the id, the discount list for the
  // calls that sign one, then the timestamp.
  virtual void onGetTransactionId(std::int64_t transactionId);
  virtual bool signsDiscountList() const { return false; }
  std::vector<SettingParam> settingParams() const override;

 private:
  std::shared_ptr<SecurityTransactionUniqIdCreateNetworkCall> _idCall;
};

}  // namespace pelloria::networking
