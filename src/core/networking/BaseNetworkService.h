#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/networking/IBaseNetworkService.h"
#include "platform/events/OwnerToken.h"
#include "platform/json/Json.h"

namespace pelloria::platform {
class IRuntime;
}

namespace pelloria::networking {

class AbstractPlatformNetworkCall;
class BatchCallNetworkCall;
class ServiceStateController;

// The engine of the common-API services: executes calls, answers repeated reads from its result
// cache, gathers batchable calls into one batch its timer sends, learns the server's clock at
// start, keeps a watchdog informed, and syncs the player's stored profile once per service.
class BaseNetworkService : public IBaseNetworkService {
 public:
  static constexpr int version = 10;

  explicit BaseNetworkService(platform::IRuntime& runtime);
  ~BaseNetworkService() override;

  void initialize(bool enabled, int flushPeriodSeconds, std::shared_ptr<ServiceParams> settings,
                  bool useWatchdog = true, int checkMode = 1) override;
  void setServiceParams(std::shared_ptr<ServiceParams> settings) override { _serviceParams = std::move(settings); }
  void executeCall(const std::shared_ptr<INetworkCall>& call) override;
  void invalidateSession() override;
  void setFlushInterval(double ms) override;
  void batchCall(const std::shared_ptr<INetworkCall>& call) override;
  void flushBatch(CallCallback callback = {}) override;
  bool ifBatchHasCalls() const override;
  void removeCallBack(const CallCallback& callback) override {}
  double getServerTime() const override;
  void getSecurityTransactionUniqId(std::optional<std::string> settings, CallCallback callback = {}) override;
  void destroy() override;

  // For the backend services and calls only.
  std::shared_ptr<INetworkCall> getCallByUniqueId(std::int32_t uniqueId) const;

 protected:
  platform::IRuntime& runtime() const { return _runtime; }
  std::shared_ptr<ServiceParams> _serviceParams;

 private:
  void handOver(INetworkCall& call) const;
  void completeHandler(INetworkCall& call);
  void onServerTime(const CallResult& result);
  void startProfileSync(const platform::json::Value& socialProfile);
  void onProfileList(const CallResult& result);
  void startFlushTimer(double ms);
  void send(const char* type, platform::json::Value data = nullptr);

  platform::IRuntime& _runtime;
  bool _enabled = false;
  bool _profileSynced = false;
  std::map<std::int32_t, std::shared_ptr<INetworkCall>> _activeCalls;
  std::uint64_t _flushTimer = 0;
  std::shared_ptr<BatchCallNetworkCall> _batch;
  std::map<std::string, CallResult, std::less<>> _cache;
  std::map<std::string, std::string, std::less<>> _lastSent;  // consulted by the batch, never written
  std::unique_ptr<ServiceStateController> _watchdog;
  platform::json::Value _socialProfile;
  platform::OwnerToken _token;
};

}  // namespace pelloria::networking
