/*
 * Wires the tracking client together once and then hands out its manager and environment.
 * initialize takes the parts from the factory, builds two queue chains, gives everything to the
 * manager and starts the components with it. The chain helpers read the stored settings and
 * environment, so both members must be set before a queue is built. The accessors throw until the
 * manager exists.
 */
#include "connect/TrackingSubsystem.h"

#include <chrono>
#include <exception>

#include "connect/AnalyticsException.h"
#include "connect/BreakingValidationQueue.h"
#include "connect/IComponent.h"
#include "connect/ITrackingFactory.h"
#include "connect/LimitedQueue.h"
#include "connect/MemoryQueue.h"
#include "connect/PersistentQueue.h"
#include "connect/SilentModeKillSwitch.h"
#include "connect/SilentValidationQueue.h"
#include "connect/TrackingManager.h"
#include "core/DebugTrace.h"

namespace pelloria {

TrackingSubsystem::TrackingSubsystem() : _settings(Settings::Default()) {}

TrackingSubsystem::~TrackingSubsystem() = default;

// Reads wall time, which can jump forwards or backwards when the system clock is adjusted.
TrackingSubsystem::Clock TrackingSubsystem::systemClock() {
  return [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
}

void TrackingSubsystem::initialize(std::shared_ptr<ITrackingFactory> factory, std::optional<Settings> settings,
                                   std::vector<std::shared_ptr<IComponent>> components, Clock clock,
                                   std::unique_ptr<ITimer> connectionCheck) {
  // The manager doubles as the initialized flag. It is assigned only after the factory calls and
  // the queues have succeeded, so if one of those throws, initialize may be called again.
  if (_trackingManager) throw AnalyticsException(ALREADY_INITIALIZED);
  _factory = std::move(factory);
  _settings = settings.value_or(Settings::Default());
  _environment = _factory->createEnvironment();
  // Only the important chain can use the file system; the ordinary one stays in memory whatever
  // the settings say.
  auto important = _settings.usePersistentStorage()
                       ? chain(std::make_unique<PersistentQueue>(_factory->createFileSystem()))
                       : chain(std::make_unique<MemoryQueue>());
  auto ordinary = chain(std::make_unique<MemoryQueue>());
  auto sender = _factory->createEventSender();
  auto dispatcher = std::make_shared<SilentModeKillSwitch>(_factory->createDispatcher(), _environment);
  _trackingManager =
      std::make_shared<TrackingManager>(_environment, std::move(important), std::move(ordinary), std::move(sender),
                                        std::move(dispatcher), _settings, std::move(clock), std::move(connectionCheck));
  _components.insert(_components.end(), components.begin(), components.end());
  // The manager is already in place, so a component that throws a standard exception still leaves
  // the client initialized.
  try {
    for (const auto& component : components) component->initialize(*_trackingManager);
  } catch (const std::exception& error) {
    DebugTrace::write(std::string("Can't initialize components. Because of : ") + error.what());
  }
}

std::unique_ptr<IPersistentQueue> TrackingSubsystem::validating(std::unique_ptr<IPersistentQueue> queue) const {
  if (_settings.validationOptions() == ValidationOptions::Silent)
    return std::make_unique<SilentValidationQueue>(std::move(queue), _settings);
  return std::make_unique<BreakingValidationQueue>(std::move(queue), _settings);
}

std::shared_ptr<IPersistentQueue> TrackingSubsystem::chain(std::unique_ptr<IPersistentQueue> store) const {
  // The limit wraps the validator, which wraps the store, each owning the next.
  return std::make_shared<LimitedQueue>(validating(std::move(store)), _environment, _settings);
}

const std::shared_ptr<TrackingManager>& TrackingSubsystem::trackingManager() const {
  if (!_trackingManager) throw AnalyticsException(NOT_INITIALIZED);
  return _trackingManager;
}

const std::shared_ptr<IEnvironment>& TrackingSubsystem::environment() const {
  // Tests the manager because initialize sets _environment earlier and may still throw after that.
  if (!_trackingManager) throw AnalyticsException(NOT_INITIALIZED);
  return _environment;
}

}  // namespace pelloria
