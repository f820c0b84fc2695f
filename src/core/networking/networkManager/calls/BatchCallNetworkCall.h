#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/networking/networkManager/AbstractPlatformNetworkCall.h"

namespace pelloria::networking {

// Queued common-service calls sent as one "Misc/BatchExecute" request. Calls with a cached
// result are not sent; the others take the reply's results by position. Every queued call hears
// once when the batch ends, whether it completed, failed or was stopped.
class BatchCallNetworkCall : public AbstractPlatformNetworkCall {
 public:
  using ResultCache = std::map<std::string, CallResult, std::less<>>;
  using SentData = std::map<std::string, std::string, std::less<>>;

  BatchCallNetworkCall();
  ~BatchCallNetworkCall() override;

  // False, queueing nothing, for a call that is not a common-service call.
  bool add(const std::shared_ptr<INetworkCall>& call);
  void process(CallCallback callback, const ResultCache& cachedResults, const SentData& sentData);
  std::size_t numCalls() const { return _queued.size(); }

  void stop(CallResult data = nullptr) override;
  void destroy() override;

 protected:
  void executeInternal() override;
  void handleCallComplete(const std::optional<std::string>& text) override;

 private:
  struct Queued {
    std::shared_ptr<AbstractPlatformNetworkCall> call;
    CallResult slot;
    bool sent = false;
  };
  void distribute(const CallResult& reply);
  void answer(Queued& queued);
  void releaseQueued();

  std::vector<Queued> _queued;
  std::map<std::string, std::vector<std::shared_ptr<AbstractPlatformNetworkCall>>, std::less<>> _absorbed;
  platform::json::Value _methods = platform::json::Value::array();
};

}  // namespace pelloria::networking
