#pragma once

#include <functional>
#include <memory>

#include "connect/ITimer.h"
#include "platform/events/OwnerToken.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria {

// Calls its action one full period after the last call ended; a fault of the action is
// swallowed and the timer goes on.
class AnalyticsTimer : public ITimer {
 public:
  explicit AnalyticsTimer(std::weak_ptr<platform::IRuntime> runtime) : _runtime(std::move(runtime)) {}
  ~AnalyticsTimer() override { dispose(); }
  AnalyticsTimer(const AnalyticsTimer&) = delete;
  AnalyticsTimer& operator=(const AnalyticsTimer&) = delete;

  void init(std::function<void()> action, const TimeSpan& period) override;
  void dispose() override;

 private:
  void start();
  void tick();

  std::weak_ptr<platform::IRuntime> _runtime;
  platform::IRuntime::TimerId _timer = 0;
  std::function<void()> _action;
  double _period = 0;
  platform::OwnerToken _token;
};

}  // namespace pelloria
