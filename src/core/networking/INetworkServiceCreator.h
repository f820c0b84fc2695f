#pragma once

#include "platform/events/EventDispatcher.h"

namespace pelloria {

// Makes and keeps the backend services by name. The game itself calls no backend service.
class INetworkServiceCreator : public platform::EventDispatcher {
 public:
  static constexpr const char* NAME = "com.quorvia.core.networking::INetworkServiceCreator";

  virtual void destroy() = 0;
};

}  // namespace pelloria
