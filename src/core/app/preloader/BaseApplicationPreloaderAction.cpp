/*
 * Turns either outcome of an action into one event dispatched on the action itself.
 */
#include "core/app/preloader/BaseApplicationPreloaderAction.h"

#include "core/app/preloader/ApplicationPreloaderActionEvent.h"

namespace pelloria {

void BaseApplicationPreloaderAction::handleExecutionCompleted() {
  report(ApplicationPreloaderActionEvent::EVENT_ACTION_COMPLETED);
}

void BaseApplicationPreloaderAction::handleExecutionFailed() {
  report(ApplicationPreloaderActionEvent::EVENT_ACTION_FAILED);
}

void BaseApplicationPreloaderAction::report(const char* type) {
  // The event holds a reference to the action, so a listener may drop its own during the dispatch.
  ApplicationPreloaderActionEvent event(type,
                                        std::static_pointer_cast<IApplicationPreloaderAction>(weak_from_this().lock()));
  dispatchEvent(event);
}

}  // namespace pelloria
