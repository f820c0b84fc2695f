/*
 * Extends the runtime factory with an HTTP event sender that is handed the Google Analytics
 * tracker. The sender is made on the first request and kept, so later requests get the same one.
 */
#include "core/analytic/TrackingFactory.h"

#include "connect/sender/HttpEventSender.h"
#include "core/analytic/IGATracker.h"

namespace pelloria {

// The tracker may be null, as it is when the manager builds this factory.
TrackingFactory::TrackingFactory(std::optional<std::string> serverUri, const SessionInfo& sessionInfo, bool isDebug,
                                 std::optional<InputState> inputState, std::shared_ptr<IGATracker> gaTracker,
                                 std::shared_ptr<platform::IRuntime> runtime,
                                 std::shared_ptr<platform::ILocalStoreProvider> stores)
    : RuntimeTrackingFactory(std::move(serverUri), nullptr, sessionInfo, std::move(inputState), isDebug,
                             std::move(runtime), std::move(stores)),
      _gaTracker(std::move(gaTracker)) {}

std::shared_ptr<IEventSender> TrackingFactory::createEventSender() {
  // The result of debugWrapped is what gets stored, so later calls return it without wrapping
  // again.
  if (!_sender) _sender = debugWrapped(std::make_shared<sender::HttpEventSender>(_runtime, _serverUri, _gaTracker));
  return _sender;
}

}  // namespace pelloria
