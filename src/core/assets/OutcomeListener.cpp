/*
 * Turns two separate events of a source into one call of a handler with a failed flag. listenTo
 * attaches both listeners, and the first event to arrive detaches the pair before the handler
 * runs.
 */
#include "core/assets/OutcomeListener.h"

namespace pelloria {

OutcomeListener::OutcomeListener(Handler handler)
    : _handler(std::move(handler)),
      _complete(platform::makeListener([this](platform::Event&) { onOutcome(false); })),
      _error(platform::makeListener([this](platform::Event&) { onOutcome(true); })) {}

void OutcomeListener::listenTo(const std::shared_ptr<platform::EventDispatcher>& source) {
  stop();
  _source = source;
  source->addEventListener(platform::Event::COMPLETE, _complete);
  source->addEventListener(platform::Event::ERROR, _error);
}

void OutcomeListener::stop() {
  // The source is held weakly, so a source already gone needs no removal and a second stop() does
  // nothing.
  const auto source = _source.lock();
  _source.reset();
  if (!source) return;
  source->removeEventListener(platform::Event::COMPLETE, _complete);
  source->removeEventListener(platform::Event::ERROR, _error);
}

void OutcomeListener::onOutcome(bool failed) {
  // Detached first, so the handler is free to call listenTo() again.
  stop();
  _handler(failed);
}

}  // namespace pelloria
