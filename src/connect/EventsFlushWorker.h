#pragma once

#include <memory>

#include "connect/IComponent.h"
#include "core/analytic/Settings.h"

namespace pelloria {

class ITimer;

// Asks the manager to send on every flush period, a full period after the last ask ended.
class EventsFlushWorker : public IComponent {
 public:
  EventsFlushWorker(Settings settings, std::unique_ptr<ITimer> timer);
  ~EventsFlushWorker() override;

  void initialize(TrackingManager& manager) override;
  void dispose();

 private:
  Settings _settings;
  TrackingManager* _manager = nullptr;
  std::unique_ptr<ITimer> _timer;
};

}  // namespace pelloria
