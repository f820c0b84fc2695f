#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connect/EventsBase.h"
#include "connect/InputState.h"

namespace pelloria {

class SessionInfo;

namespace platform {
class IRuntime;
class ILocalStoreProvider;
}  // namespace platform

// Starts the tracking client with the standard components: idle detection, the flush worker
// and the environment watcher (with the operating system), in that order.
class Events : public EventsBase {
 public:
  // Without a factory one is made for this runtime and its stores.
  static void initialize(const SessionInfo& sessionInfo, std::optional<InputState> inputState,
                         const std::shared_ptr<platform::IRuntime>& runtime,
                         const std::shared_ptr<platform::ILocalStoreProvider>& stores,
                         std::optional<std::string> serverUri, const Settings& settings,
                         std::shared_ptr<ITrackingFactory> factory = nullptr);
  static const std::shared_ptr<TrackingManager>& track() { return trackBase(); }
};

}  // namespace pelloria
