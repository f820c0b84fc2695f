#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/networking/networkManager/CallCallback.h"
#include "platform/json/Json.h"

namespace pelloria::platform {
class IRuntime;
}

namespace pelloria::networking {

class ServiceParams;

// The contract between a backend call and the service that executes it. A call finishes exactly
// once: the service's completion hook, then the caller's callback, then the call releases itself.
class INetworkCall {
 public:
  using CompleteHook = std::function<void(INetworkCall& call)>;

  virtual ~INetworkCall() = default;

  virtual void setCompleteCallback(CompleteHook hook) = 0;
  virtual void stop(CallResult data = nullptr) = 0;
  virtual void optimizeBatchCall(INetworkCall& other) = 0;
  virtual platform::json::Value getParamValue(std::string_view name) const = 0;
  virtual void setParamValue(std::string_view name, platform::json::Value value) = 0;

  virtual bool logEnabled() const = 0;
  // False for a call that may wait on the player for as long as it takes: no watchdog follows it.
  virtual bool watched() const = 0;
  virtual std::size_t bytesSent() const = 0;
  virtual std::size_t bytesTotal() const = 0;
  virtual std::int32_t uniqueId() const = 0;
  virtual const std::string& id() const = 0;
  virtual std::string executeMethodName() const = 0;
  virtual std::string batchMethodName() const = 0;
  virtual const CallCallback& callback() const = 0;
  virtual void setCallback(CallCallback callback) = 0;
  virtual const CallResult& resultData() const = 0;
  virtual bool useCachedData() const = 0;
  virtual bool preventDuplicateSends() const = 0;
  virtual const std::string& hash() = 0;
  virtual bool batchable() const = 0;
  virtual bool batchOptimization() const = 0;
  virtual std::string requestMethod() const = 0;
  virtual bool markedForDelete() const = 0;
  virtual void setMarkedForDelete(bool value) = 0;

  virtual void destroy() = 0;

  // For the backend services and calls only: the settings (a call adds what it takes from them)
  // and the runtime whose transfers it uses, then its one execution.
  virtual void setServiceParams(std::shared_ptr<ServiceParams> settings) = 0;
  virtual void setRuntime(platform::IRuntime& runtime) = 0;
  virtual void execute() = 0;
};

}  // namespace pelloria::networking
