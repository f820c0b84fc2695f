#pragma once

#include <memory>

#include "connect/RuntimeTrackingFactory.h"

namespace pelloria {

class IGATracker;

// The facade's factory: the sender forwards Google Analytics keys to the tracker, when there
// is one; everything else is the runtime factory's.
class TrackingFactory : public RuntimeTrackingFactory {
 public:
  TrackingFactory(std::optional<std::string> serverUri, const SessionInfo& sessionInfo, bool isDebug,
                  std::optional<InputState> inputState, std::shared_ptr<IGATracker> gaTracker,
                  std::shared_ptr<platform::IRuntime> runtime, std::shared_ptr<platform::ILocalStoreProvider> stores);

  std::shared_ptr<IEventSender> createEventSender() override;

 private:
  std::shared_ptr<IGATracker> _gaTracker;
};

}  // namespace pelloria
