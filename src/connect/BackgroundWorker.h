#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "connect/IDispatcher.h"
#include "platform/events/OwnerToken.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria {

class BackgroundAction;

// Runs deferred work oldest first in passes on a repeating timer. A pass always runs one
// action and takes no further one once more than the budget has gone by (exactly the budget
// goes on); the rest waits for the next tick. The budget is measured on a real monotonic
// clock, since the work's own cost is what it bounds. The actions of a pass report that they
// are done only once all of them have run and the pass's brackets have closed (the event store
// writes what the pass stored in one flush there). In debug mode work runs inside invoke and its
// fault is thrown to the caller.
class BackgroundWorker : public IDispatcher {
 public:
  using Clock = std::function<double()>;  // milliseconds

  BackgroundWorker(std::weak_ptr<platform::IRuntime> runtime, bool isDebugMode = false, int runActionTime = 30,
                   int sleepTime = 100, Clock clock = steadyClock());
  ~BackgroundWorker() override;
  BackgroundWorker(const BackgroundWorker&) = delete;
  BackgroundWorker& operator=(const BackgroundWorker&) = delete;

  static Clock steadyClock();

  // Called around each pass that runs work: `begin` before its first action, `end` after its
  // last, before any of them reports.
  struct PassBrackets {
    std::function<void()> begin;
    std::function<void()> end;
  };
  void setPassBrackets(PassBrackets brackets) { _brackets = std::move(brackets); }

  std::shared_ptr<IAsyncAction> invoke(std::function<void()> work) override;
  void destroy();

 private:
  void runPass();

  std::weak_ptr<platform::IRuntime> _runtime;
  platform::IRuntime::TimerId _interval = 0;
  std::deque<std::shared_ptr<BackgroundAction>> _actions;  // oldest first
  bool _isDebugMode;
  int _runActionTime;
  int _sleepTime;
  Clock _clock;
  PassBrackets _brackets;
  platform::OwnerToken _token;
};

}  // namespace pelloria
