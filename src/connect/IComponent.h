#pragma once

namespace pelloria {

class TrackingManager;

// A helper that runs beside the tracking manager on a timer of its own.
class IComponent {
 public:
  virtual ~IComponent() = default;
  virtual void initialize(TrackingManager& manager) = 0;
};

}  // namespace pelloria
