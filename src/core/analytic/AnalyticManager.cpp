#include "core/analytic/AnalyticManager.h"

#include "connect/Events.h"
#include "core/analytic/CAInfo.h"
#include "core/analytic/TrackingFactory.h"
#include "platform/crypto/UniqueIdGenerator.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria {

AnalyticManager::AnalyticManager(std::shared_ptr<platform::IRuntime> runtime,
                                 std::shared_ptr<platform::ILocalStoreProvider> stores)
    : _runtime(std::move(runtime)), _stores(std::move(stores)) {}

AnalyticManager::~AnalyticManager() {
  if (_started) Events::reset();
}

void AnalyticManager::initialize(std::shared_ptr<const CAInfo> connection, std::shared_ptr<const GAInfo> ga) {
  if (!connection) return;
  _connectServerUrl = connection->connectServerUrl();
  _onlyInternalAnalytic = !ga;
  auto session = connection->sessionInfo();
  if (!session) {
    platform::UniqueIdGenerator ids;
    _appId = ids.next();
    _hostId = ids.next();
    session = std::make_shared<const SessionInfo>(ids.next(), _appId, _hostId, std::nullopt);
    _onlyGoogleAnalytic = true;
  }
  const bool isDebug = connection->validationOptions() == ValidationOptions::RaiseErrors;
  // No tracking library is part of this build, so even with Google Analytics settings there is
  // no tracker to forward to.
  auto factory = std::make_shared<TrackingFactory>(_connectServerUrl, *session, isDebug, connection->inputState(),
                                                   nullptr, _runtime, _stores);
  Events::initialize(*session, connection->inputState(), _runtime, _stores, _connectServerUrl, connection->settings(),
                     std::move(factory));
  _started = true;  // the run's client is this facade's from now on
}

}  // namespace pelloria
