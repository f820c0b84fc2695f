#include "core/app/preloader/ApplicationPreloadManager.h"

#include "core/DebugTrace.h"
#include "core/ModuleParameters.h"
#include "core/app/IApplicationContext.h"
#include "core/app/preloader/ApplicationPreloaderActionEvent.h"
#include "core/app/preloader/ApplicationPreloaderView.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria {

namespace {

std::shared_ptr<ApplicationPreloaderView> makeView(const std::shared_ptr<IApplicationContext>& context) {
  const auto stage = context ? ModuleParameters::stage(context->getInitParameters()) : nullptr;
  return ApplicationPreloaderView::create(stage ? stage->stageWidth() : 0, stage ? stage->stageHeight() : 0);
}

}  // namespace

ApplicationPreloadManager::ApplicationPreloadManager(std::shared_ptr<IApplicationContext> context,
                                                     PreloaderActions actions)
    : _context(std::move(context)),
      _preloaderView(makeView(_context)),
      _actions(std::move(actions)),
      _actionListener(platform::makeListener([this](platform::Event& event) { onActionEnded(event); })) {}

void ApplicationPreloadManager::initialize() { runNextAction(); }

void ApplicationPreloadManager::runNextAction() {
  for (++_currentActionIdx; _currentActionIdx < static_cast<int>(_actions.size()); ++_currentActionIdx) {
    const auto action = _actions[static_cast<std::size_t>(_currentActionIdx)];
    if (!action) continue;
    listenTo(*action, true);
    action->execute(_context);
    return;
  }
  dispatchEventWith(platform::Event::COMPLETE);
}

void ApplicationPreloadManager::listenTo(IApplicationPreloaderAction& action, bool on) {
  for (const char* type :
       {ApplicationPreloaderActionEvent::EVENT_ACTION_COMPLETED, ApplicationPreloaderActionEvent::EVENT_ACTION_FAILED}) {
    if (on)
      action.addEventListener(type, _actionListener);
    else
      action.removeEventListener(type, _actionListener);
  }
}

void ApplicationPreloadManager::onActionEnded(platform::Event& event) {
  auto* action = dynamic_cast<IApplicationPreloaderAction*>(event.currentTarget());
  if (!action) return;
  listenTo(*action, false);
  if (event.type() == ApplicationPreloaderActionEvent::EVENT_ACTION_FAILED)
    DebugTrace::write("-- preloader action failed" + action->getId());
  runNextAction();
}

void ApplicationPreloadManager::destroy() {
  for (const auto& action : _actions)
    if (action) listenTo(*action, false);
  _actions.clear();
  _context.reset();
}

}  // namespace pelloria
