#pragma once

#include <memory>

#include "platform/events/EventDispatcher.h"

namespace pelloria::networking {

class INetworkCall;
class ServiceParams;

// What every backend service offers; its outcomes arrive as NetworkManagerEvents on it.
class IService : public platform::EventDispatcher {
 public:
  virtual void setServiceParams(std::shared_ptr<ServiceParams> settings) = 0;
  virtual void executeCall(const std::shared_ptr<INetworkCall>& call) = 0;
  virtual void invalidateSession() = 0;
};

}  // namespace pelloria::networking
