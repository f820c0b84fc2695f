#include "connect/QueueWorker.h"

namespace pelloria {

QueueWorker::QueueWorker(std::shared_ptr<IPersistentQueue> queue, std::shared_ptr<IEventSender> sender,
                         std::shared_ptr<IEnvironment> environment, Settings settings, unsigned sleepInterval)
    : _persistentQueue(std::move(queue)),
      _eventSender(std::move(sender)),
      _environment(std::move(environment)),
      _settings(std::move(settings)),
      _sleepInterval(sleepInterval) {}

}  // namespace pelloria
