/*
 * Checks a message before the queue below takes it, and turns a standard exception from either
 * step into a trace line, so the caller is not told of the drop.
 */
#include "connect/SilentValidationQueue.h"

#include <stdexcept>

#include "connect/EventMessage.h"
#include "core/DebugTrace.h"

namespace pelloria {

void SilentValidationQueue::enqueue(std::shared_ptr<EventMessage> message) {
  try {
    assertIsValid(*message);
    ValidatorBase::enqueue(std::move(message));
  } catch (const std::invalid_argument& error) {
    // invalid_argument is itself a std::exception, so its handler has to stand before the general
    // one.
    DebugTrace::write(std::string("SilentValidationQueue => enqueue :: ArgumentError: ") + error.what());
  } catch (const std::exception& error) {
    DebugTrace::write(std::string("SilentValidationQueue => enqueue :: Error: ") + error.what());
  }
}

}  // namespace pelloria
