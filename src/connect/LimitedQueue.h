#pragma once

#include <memory>

#include "connect/PersistentQueueProxy.h"

namespace pelloria {

class IEnvironment;
class Settings;

// While the device is offline, drops new messages once this queue holds the offline cap.
class LimitedQueue : public PersistentQueueProxy {
 public:
  LimitedQueue(std::unique_ptr<IPersistentQueue> inner, std::shared_ptr<const IEnvironment> environment,
               const Settings& settings);

  void enqueue(std::shared_ptr<EventMessage> message) override;

 private:
  std::shared_ptr<const IEnvironment> _environment;
  int _offlineMessagesCount;
};

}  // namespace pelloria
