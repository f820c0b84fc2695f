#pragma once

#include <optional>
#include <string>

#include "core/networking/IService.h"
#include "core/networking/networkManager/CallCallback.h"

namespace pelloria::networking {

// A service of the platform's common API: cache, batch, server clock and watchdog.
class IBaseNetworkService : public IService {
 public:
  virtual void initialize(bool enabled, int flushPeriodSeconds, std::shared_ptr<ServiceParams> settings,
                          bool useWatchdog = true, int checkMode = 1) = 0;
  virtual void setFlushInterval(double ms) = 0;
  virtual void batchCall(const std::shared_ptr<INetworkCall>& call) = 0;
  virtual void flushBatch(CallCallback callback = {}) = 0;
  virtual bool ifBatchHasCalls() const = 0;
  virtual void removeCallBack(const CallCallback& callback) = 0;
  virtual double getServerTime() const = 0;  // ms since the epoch
  virtual void getSecurityTransactionUniqId(std::optional<std::string> settings, CallCallback callback = {}) = 0;
  virtual void destroy() = 0;
};

}  // namespace pelloria::networking
