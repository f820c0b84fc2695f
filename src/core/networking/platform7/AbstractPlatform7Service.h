#pragma once

#include <memory>

#include "core/networking/networkManager/INetworkCall.h"
#include "core/networking/networkManager/NetworkManagerEvent.h"

namespace pelloria::platform {
class IRuntime;
}

namespace pelloria::networking {

class ServiceParams;

// The base of the platform-7 services, over the interface each realizes: enabled by receiving
// its settings, disabled by destroy. It hands each call the settings and sends it at once: no
// cache, batch or watchdog.
template <class Interface>
class AbstractPlatform7Service : public Interface {
 public:
  explicit AbstractPlatform7Service(platform::IRuntime& runtime) : _runtime(runtime) {}

  void setServiceParams(std::shared_ptr<ServiceParams> settings) override {
    _serviceParams = std::move(settings);
    _enabled = true;
  }
  // A disabled service stops the call at once: its callback hears null and nothing is sent.
  void executeCall(const std::shared_ptr<INetworkCall>& call) override {
    if (!_enabled) return call->stop();
    call->setServiceParams(_serviceParams);
    call->setRuntime(_runtime);
    call->execute();
  }
  void invalidateSession() override {
    NetworkManagerEvent event(NetworkManagerEvent::CONNECTION_LOST);
    this->dispatchEvent(event);
  }
  // Calls already started run to their end and still call back.
  void destroy() override { _enabled = false; }

 protected:
  const std::shared_ptr<ServiceParams>& serviceParams() const { return _serviceParams; }

 private:
  platform::IRuntime& _runtime;
  std::shared_ptr<ServiceParams> _serviceParams;
  bool _enabled = false;
};

}  // namespace pelloria::networking
