/*
 * Queues work and drains it from an interval timer, or runs it at once in debug mode. Each pass
 * moves actions from the queue into a local list, runs them, and afterwards lets them report in
 * the same order.
 */
#include "connect/BackgroundWorker.h"

#include <chrono>
#include <vector>

#include "connect/AsyncStatus.h"
#include "connect/BackgroundAction.h"

namespace pelloria {

BackgroundWorker::BackgroundWorker(std::weak_ptr<platform::IRuntime> runtime, bool isDebugMode, int runActionTime,
                                   int sleepTime, Clock clock)
    : _runtime(std::move(runtime)),
      _isDebugMode(isDebugMode),
      _runActionTime(runActionTime),
      _sleepTime(sleepTime),
      _clock(std::move(clock)) {
  if (const auto runtime = _runtime.lock())
    _interval = runtime->setInterval(
        _sleepTime, [this] { runPass(); }, _token);
}

BackgroundWorker::~BackgroundWorker() { destroy(); }

BackgroundWorker::Clock BackgroundWorker::steadyClock() {
  return [] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
}

std::shared_ptr<IAsyncAction> BackgroundWorker::invoke(std::function<void()> work) {
  auto action = std::make_shared<BackgroundAction>(std::move(work));
  if (!_isDebugMode) {
    _actions.push_back(action);
    return action;
  }
  action->execute();
  // Statuses are single objects, so comparing addresses is enough.
  if (&action->status() == &AsyncStatus::Exception()) std::rethrow_exception(action->exception());
  return action;
}

void BackgroundWorker::destroy() {
  if (const auto runtime = _runtime.lock(); runtime && _interval) runtime->clearTimer(_interval);
  _interval = 0;
  _actions.clear();
}

void BackgroundWorker::runPass() {
  if (_actions.empty()) return;
  const double start = _clock();
  std::vector<std::shared_ptr<BackgroundAction>> ran;
  if (_brackets.begin) _brackets.begin();
  while (!_actions.empty()) {
    // The action leaves the queue before it runs, so work that calls invoke can append safely and
    // may still be reached in this pass.
    ran.push_back(std::move(_actions.front()));
    _actions.pop_front();
    ran.back()->run();
    // With a budget of 30, actions ending at 12, 30 and 41 ms all run, and the pass stops after
    // the third.
    if (_clock() - start > _runActionTime) break;
  }
  if (_brackets.end) _brackets.end();
  for (const auto& action : ran) {
    action->finish();
    // destroy drops the listeners, so it must follow finish.
    action->destroy();
  }
}

}  // namespace pelloria
