#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "connect/TrackingSubsystem.h"

namespace pelloria {

// The run's one tracking client, reached from anywhere.
class EventsBase {
 public:
  static constexpr const char* NOT_INITIALIZED = "Analytics is not initialized. Call Events.initialize at first.";

  // The subsystem is kept before it starts, so a start that failed part way is not retried.
  static void initialize(std::shared_ptr<ITrackingFactory> factory, std::optional<Settings> settings = std::nullopt,
                         std::vector<std::shared_ptr<IComponent>> components = {},
                         TrackingSubsystem::Clock clock = TrackingSubsystem::systemClock(),
                         std::unique_ptr<ITimer> connectionCheck = nullptr);
  static const std::shared_ptr<IEnvironment>& environment();
  static const std::shared_ptr<TrackingManager>& trackBase();
  // Ends the run's client, so a process that starts the application again (tests) can start a
  // new one.
  static void reset();

  void destroy() {}

 protected:
  static std::shared_ptr<TrackingSubsystem>& subsystem();
};

}  // namespace pelloria
