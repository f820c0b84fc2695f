#pragma once

#include <functional>
#include <vector>

#include "connect/IAsyncAction.h"

namespace pelloria {

// Deferred work: runs once, keeps what it threw instead of letting it out, and tells its
// listeners once.
class BackgroundAction : public IAsyncAction {
 public:
  explicit BackgroundAction(std::function<void()> action);

  const AsyncStatus& status() const override { return *_status; }
  std::exception_ptr exception() const override { return _exception; }
  void execute() override;  // run, then finish
  // The two halves of execute: the work, whose outcome is kept, and then its status and notice.
  void run();
  void finish();
  // Tells the listeners; the worker still runs the work when its turn comes.
  void cancel() override;
  void destroy() override;
  using IAsyncAction::addEventListener;
  void addEventListener(std::string_view type, const platform::Listener& listener) override;

 private:
  void notify();

  std::function<void()> _action;
  const AsyncStatus* _status;
  const AsyncStatus* _outcome = nullptr;  // of the run, until finish makes it the status
  std::exception_ptr _exception;
  std::vector<platform::Listener> _completeActions;
};

}  // namespace pelloria
