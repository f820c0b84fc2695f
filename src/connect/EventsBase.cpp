/*
 * Holds the process-wide tracking client and gives access to its parts. Access before initialize()
 * or after reset() throws, and so does a second initialize() without a reset() between them.
 */
#include "connect/EventsBase.h"

#include "connect/AnalyticsException.h"

namespace pelloria {

std::shared_ptr<TrackingSubsystem>& EventsBase::subsystem() {
  // Empty until initialize() fills it; returning it by reference lets initialize() and reset()
  // replace the pointer itself.
  static std::shared_ptr<TrackingSubsystem> run;
  return run;
}

void EventsBase::initialize(std::shared_ptr<ITrackingFactory> factory, std::optional<Settings> settings,
                            std::vector<std::shared_ptr<IComponent>> components, TrackingSubsystem::Clock clock,
                            std::unique_ptr<ITimer> connectionCheck) {
  if (subsystem()) throw AnalyticsException(TrackingSubsystem::ALREADY_INITIALIZED);
  // If the start below throws, this pointer stays set, and further calls throw ALREADY_INITIALIZED
  // until reset().
  subsystem() = std::make_shared<TrackingSubsystem>();
  subsystem()->initialize(std::move(factory), std::move(settings), std::move(components), std::move(clock),
                          std::move(connectionCheck));
}

const std::shared_ptr<IEnvironment>& EventsBase::environment() {
  if (!subsystem()) throw AnalyticsException(NOT_INITIALIZED);
  return subsystem()->environment();
}

const std::shared_ptr<TrackingManager>& EventsBase::trackBase() {
  if (!subsystem()) throw AnalyticsException(NOT_INITIALIZED);
  return subsystem()->trackingManager();
}

void EventsBase::reset() { subsystem().reset(); }

}  // namespace pelloria
