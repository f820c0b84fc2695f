/*
 * Caps only what enqueue adds while offline; every other call passes straight through to the
 * wrapped queue.
 */
#include "connect/LimitedQueue.h"

#include "connect/IEnvironment.h"
#include "core/analytic/Settings.h"

namespace pelloria {

LimitedQueue::LimitedQueue(std::unique_ptr<IPersistentQueue> inner, std::shared_ptr<const IEnvironment> environment,
                           const Settings& settings)
    : PersistentQueueProxy(std::move(inner)),
      _environment(std::move(environment)),
      _offlineMessagesCount(settings.offlineMessagesCount()) {}

void LimitedQueue::enqueue(std::shared_ptr<EventMessage> message) {
  // With a cap of 100, the 100th message still goes in and the next one is silently discarded.
  if (_environment->isOffline() && count() >= _offlineMessagesCount) return;
  PersistentQueueProxy::enqueue(std::move(message));
}

}  // namespace pelloria
