#pragma once

#include <memory>

#include "core/analytic/Settings.h"

namespace pelloria {

class IEnvironment;
class IEventSender;
class IPersistentQueue;

// Moves queued messages to the analytics server, one send at a time. Delivery comes with the
// HTTP sender; until then a sending step sends nothing and messages wait in their queues (the
// important ones in the device store).
class QueueWorker {
 public:
  QueueWorker(std::shared_ptr<IPersistentQueue> queue, std::shared_ptr<IEventSender> sender,
              std::shared_ptr<IEnvironment> environment, Settings settings, unsigned sleepInterval);

  void sendEvents() {}
  bool isWaiting() const { return _isWaiting; }

 private:
  std::shared_ptr<IPersistentQueue> _persistentQueue;
  std::shared_ptr<IEventSender> _eventSender;
  std::shared_ptr<IEnvironment> _environment;
  Settings _settings;
  bool _isWaiting = false;
  [[maybe_unused]] unsigned _sleepInterval;  // the connection check's wait, once sends can fail
};

}  // namespace pelloria
