/*
 * Checks a message before queueing it, so an invalid one never reaches the base queue.
 */
#include "connect/BreakingValidationQueue.h"

#include "connect/EventMessage.h"

namespace pelloria {

void BreakingValidationQueue::enqueue(std::shared_ptr<EventMessage> message) {
  assertIsValid(*message);
  ValidatorBase::enqueue(std::move(message));
}

}  // namespace pelloria
