/*
 * Runs named message sequences one at a time on top of the overlay's steps. startSequence() takes
 * the first step; completeSequence() clears the screen, stores the name as shown and starts the
 * next queued one. The current name stays set in between, and addSequenceToQueue() uses it to
 * decide whether to start or wait.
 */
#include "core/messaging/MessagingHandler.h"

#include <stdexcept>

#include "core/app/ApplicationContext.h"
#include "core/storage/IStorageManager.h"
#include "core/storage/StoredValue.h"
#include "events/MessagingEvent.h"

namespace pelloria {

MessagingHandler::MessagingHandler(const std::shared_ptr<ApplicationContext>& context, platform::TweenEngine* tweens)
    : MessagingView(context, tweens), _storage(context->getRealization<IStorageManager>()) {}

void MessagingHandler::stepToNextMessage() {
  MessagingView::stepToNextMessage();
  // startSequence() begins at 0, so the first step through here makes it 1.
  ++_currentMessageStep;
}

void MessagingHandler::startSequence(const std::string& name) {
  if (_currentSequenceName) throw std::logic_error(ALREADY_RUNNING_ERROR);
  _currentMessageStep = 0;
  _currentSequenceName = name;
  stepToNextMessage();
}

void MessagingHandler::addSequenceToQueue(const std::string& name) {
  if (_currentSequenceName) _queuedSequenceNames.push_back(name);
  else startSequence(name);
}

void MessagingHandler::completeSequence() {
  if (!_currentSequenceName) return;
  const std::string completed = *_currentSequenceName;
  hideEverything();
  if (_storage) _storage->saveData(SEQUENCE_KEY_PREFIX + completed, std::int64_t{1});
  MessagingEvent event(MessagingEvent::SEQUENCE_COMPLETE,
                       MessagingEvent::SequenceComplete{completed, _queuedSequenceNames});
  // The current name is still set here, so a listener that adds a sequence gets it queued behind
  // those already waiting rather than started.
  dispatchEvent(event);
  // Must be cleared before startSequence() below, which throws while a name is set.
  _currentSequenceName.reset();
  if (_queuedSequenceNames.empty()) return;
  const std::string next = _queuedSequenceNames.front();
  _queuedSequenceNames.erase(_queuedSequenceNames.begin());
  startSequence(next);
}

bool MessagingHandler::haveShownSequence(const std::string& name) const {
  if (!_storage) return false;
  const auto stored = _storage->loadData(SEQUENCE_KEY_PREFIX + name);
  return stored && StoredValue::asInteger(*stored) == 1;
}

void MessagingHandler::destroy() {
  _storage.reset();
  MessagingView::destroy();
}

}  // namespace pelloria
