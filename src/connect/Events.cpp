/*
 * Assembles the standard tracking client and hands it to EventsBase, which keeps and starts it.
 * The factory comes first because the environment watcher needs the environment it makes; the
 * components and the connection check each get a timer of their own. The idle worker and the
 * subsystem share one clock.
 */
#include "connect/Events.h"

#include "connect/AnalyticsException.h"
#include "connect/AnalyticsTimer.h"
#include "connect/EnvironmentWatcher.h"
#include "connect/EventsFlushWorker.h"
#include "connect/IdleDetectionWorker.h"
#include "connect/RuntimeTrackingFactory.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria {

void Events::initialize(const SessionInfo& sessionInfo, std::optional<InputState> inputState,
                        const std::shared_ptr<platform::IRuntime>& runtime,
                        const std::shared_ptr<platform::ILocalStoreProvider>& stores,
                        std::optional<std::string> serverUri, const Settings& settings,
                        std::shared_ptr<ITrackingFactory> factory) {
  // EventsBase checks this again, but stopping here avoids building a factory and components for a
  // second start.
  if (subsystem()) throw AnalyticsException(TrackingSubsystem::ALREADY_INITIALIZED);
  const bool isDebug = settings.validationOptions() == ValidationOptions::RaiseErrors;
  // The session info, input state, server address and stores are used only here, so they have no
  // effect when the caller passes a factory.
  if (!factory)
    factory = std::make_shared<RuntimeTrackingFactory>(std::move(serverUri), nullptr, sessionInfo,
                                                       std::move(inputState), isDebug, runtime, stores);
  // A weak pointer keeps the clock, which is copied into long-lived objects, from holding the
  // runtime alive.
  const std::weak_ptr<platform::IRuntime> weakRuntime = runtime;
  TrackingSubsystem::Clock clock = [weakRuntime, system = TrackingSubsystem::systemClock()] {
    const auto runtime = weakRuntime.lock();
    // Once the runtime is gone, the time comes from the system clock instead.
    return runtime ? runtime->wallClockMs() : system();
  };
  std::vector<std::shared_ptr<IComponent>> components = {
      std::make_shared<IdleDetectionWorker>(settings.idleTimeout(), std::make_unique<AnalyticsTimer>(runtime), clock),
      std::make_shared<EventsFlushWorker>(settings, std::make_unique<AnalyticsTimer>(runtime)),
      std::make_shared<EnvironmentWatcher>(factory->createEnvironment(), std::make_unique<AnalyticsTimer>(runtime),
                                           TimeSpan(settings.environmentCheckTimeout()),
                                           std::vector<std::string>{"os"}),
  };
  // The factory and clock are moved only now, after the components above have used them.
  EventsBase::initialize(std::move(factory), settings, std::move(components), std::move(clock),
                         std::make_unique<AnalyticsTimer>(runtime));
}

}  // namespace pelloria
