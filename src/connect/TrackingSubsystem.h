#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "connect/ITimer.h"
#include "core/analytic/Settings.h"

namespace pelloria {

class IComponent;
class IEnvironment;
class IPersistentQueue;
class ITrackingFactory;
class TrackingManager;

// Builds the tracking client from a factory: the environment, both queue chains, the sender,
// the dispatcher behind the silent-mode switch, the manager, then the components.
class TrackingSubsystem {
 public:
  using Clock = std::function<std::int64_t()>;  // milliseconds since the epoch
  static constexpr const char* ALREADY_INITIALIZED = "Analytics is already initialized.";
  static constexpr const char* NOT_INITIALIZED =
      "Analytics is not initialized. Call TrackingManager.Initialize at first.";

  TrackingSubsystem();
  ~TrackingSubsystem();

  // A component that fails to start is traced and the ones after it are left unstarted.
  void initialize(std::shared_ptr<ITrackingFactory> factory, std::optional<Settings> settings = std::nullopt,
                  std::vector<std::shared_ptr<IComponent>> components = {}, Clock clock = systemClock(),
                  std::unique_ptr<ITimer> connectionCheck = nullptr);

  static Clock systemClock();

  const std::shared_ptr<TrackingManager>& trackingManager() const;
  const std::shared_ptr<IEnvironment>& environment() const;

 private:
  std::unique_ptr<IPersistentQueue> validating(std::unique_ptr<IPersistentQueue> queue) const;
  std::shared_ptr<IPersistentQueue> chain(std::unique_ptr<IPersistentQueue> store) const;

  std::shared_ptr<ITrackingFactory> _factory;
  std::shared_ptr<TrackingManager> _trackingManager;
  Settings _settings;
  std::shared_ptr<IEnvironment> _environment;
  std::vector<std::shared_ptr<IComponent>> _components;
};

}  // namespace pelloria
