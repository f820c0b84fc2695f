#pragma once

#include <functional>
#include <memory>

#include "connect/IComponent.h"
#include "connect/TimeSpan.h"

namespace pelloria {

class ITimer;

// Reports "Idle" after the idle timeout without a message, checking every 5 s; a timeout of
// 0 switches it off.
class IdleDetectionWorker : public IComponent {
 public:
  using Clock = std::function<std::int64_t()>;  // milliseconds since the epoch

  IdleDetectionWorker(double idleTimeoutMs, std::unique_ptr<ITimer> timer, Clock clock);
  ~IdleDetectionWorker() override;

  void initialize(TrackingManager& manager) override;
  void dispose();

 private:
  void check();

  TimeSpan _idleTimeout;
  TimeSpan _checkPeriod = TimeSpan::createFromSeconds(5);
  std::unique_ptr<ITimer> _timer;
  Clock _clock;
  TrackingManager* _manager = nullptr;
};

}  // namespace pelloria
