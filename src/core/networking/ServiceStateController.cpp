/*
 * Watches whether a service still has a connection by timing its calls and loading a ping address
 * when a period runs out. After activate, addCall puts a call into _watched and starts the timer;
 * completeCall takes it out and turns its code into an event. When the timer fires, onPeriodEnd
 * starts a ping, and onPing either begins the next period or counts a failure. The default ping
 * address is shared by the process, the rest belongs to one controller.
 */
#include "core/networking/ServiceStateController.h"

#include "core/data/GameSettings.h"
#include "core/networking/networkManager/INetworkCall.h"
#include "core/networking/networkManager/NetworkManagerEvent.h"
#include "core/networking/networkManager/ServiceErrorCodes.h"
#include "core/networking/networkManager/ServiceParams.h"
#include "platform/events/EventDispatcher.h"
#include "platform/net/UrlLoader.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria::networking {

namespace {

std::string& configuredPingUrl() {
  static std::string url = ServiceStateController::DEFAULT_PING_URL;
  return url;
}

}  // namespace

// activate copies the address, so a controller activated before this keeps the earlier one.
void ServiceStateController::configure(const GameSettings& settings) {
  setDefaultPingUrl(settings.get(SETTING_PING_URL, DEFAULT_PING_URL, SettingForms::isSecureAddress));
}

void ServiceStateController::setDefaultPingUrl(std::string url) { configuredPingUrl() = std::move(url); }
const std::string& ServiceStateController::defaultPingUrl() { return configuredPingUrl(); }

ServiceStateController::ServiceStateController(platform::EventDispatcher& target, std::shared_ptr<ServiceParams> settings,
                                               platform::IRuntime& runtime, int checkMode)
    : _target(&target), _settings(std::move(settings)), _runtime(runtime), _checkMode(checkMode) {}

ServiceStateController::~ServiceStateController() { destroy(); }

// The service's own setting wins over the shared default. Until this runs, addCall ignores its
// calls.
void ServiceStateController::activate() {
  _active = true;
  const auto configured = _settings ? _settings->getData(ServiceParams::PING_URL) : std::nullopt;
  _pingUrl = configured ? *configured : defaultPingUrl();
  _loader = std::make_unique<platform::UrlLoader>(_runtime.urlSession());
}

void ServiceStateController::addCall(const INetworkCall& call) {
  if (!_active || !call.logEnabled()) return;
  const bool firstWatched = _watched.empty();
  _watched[call.uniqueId()] = _runtime.wallClockMs();
  // The first watched call gets a full period: with a leftover timer at 9000 of 10000 it would
  // have only 1000 left.
  if (firstWatched && _timer) startPeriod();
  if (!_timer) startPeriod();
}

// Reads the result and id, so it must run before the call's destroy clears them; a missing result
// counts as SUCCESS. A watched call that finishes clears the failed ping count whatever its code.
void ServiceStateController::completeCall(const INetworkCall& call) {
  const auto found = _watched.find(call.uniqueId());
  if (found == _watched.end()) return;
  _failedPings = 0;
  _watched.erase(found);
  const auto& result = call.resultData();
  const int code = result ? result->ErrorCode : ServiceErrorCodes::SUCCESS;
  switch (code) {
    case ServiceErrorCodes::BAD_CONNECTION:
    case ServiceErrorCodes::USER_SESSION_UNDEFINED:
    case ServiceErrorCodes::IO_ERROR:
      send(NetworkManagerEvent::CONNECTION_LOST);
      break;
    case ServiceErrorCodes::NETWORK_ERROR:
    case ServiceErrorCodes::USER_SESSION_EXPIRED:
    case ServiceErrorCodes::USER_SESSION_INCORRECT:
      send(NetworkManagerEvent::NETWORK_ERROR, {{"id", call.id()}, {"error", code}});
      break;
    default:
      break;
  }
  // A listener may have destroyed the controller during the event; startPeriod then finds no
  // target and sets no timer.
  restartIfNeeded();
}

void ServiceStateController::restartIfNeeded() {
  if (_checkMode == CHECK_CONNECTION_ALWAYS || !_watched.empty()) startPeriod();
}

void ServiceStateController::startPeriod() {
  stopTimer();
  if (!_target) return;
  _timer = _runtime.setInterval(MAX_PLATFORM_TIMEOUT, [this] { onPeriodEnd(); }, _token);
}

void ServiceStateController::stopTimer() {
  if (_timer) _runtime.clearTimer(std::exchange(_timer, 0));
}

void ServiceStateController::onPeriodEnd() {
  // The timer repeats, so it is stopped here; the outcome of the ping decides whether another
  // period begins.
  stopTimer();
  if (!_active || !_loader || _loader->inFlight()) return;  // a ping under way reports for this period too
  platform::UrlRequest request;
  request.url = _pingUrl;
  request.timeoutMs = request.connectTimeoutMs = MAX_PLATFORM_TIMEOUT;
  _loader->start(std::move(request), [this](const platform::UrlResponse& response) { onPing(response); }, _token);
}

void ServiceStateController::onPing(const platform::UrlResponse& response) {
  using Outcome = platform::UrlResponse::Outcome;
  // The status is not looked at: an error page also proves the connection. _failedPings stays as
  // it is, since only completeCall clears it.
  if (response.outcome == Outcome::Answered) {
    restartIfNeeded();
    send(NetworkManagerEvent::CHECK_CONNECTION, {{"quality", CONNECTION_GOOD}});
    restartIfNeeded();
    return;
  }
  failedPing();
  if (response.outcome == Outcome::Refused) send(NetworkManagerEvent::CHECK_CONNECTION, {{"quality", CONNECTION_BAD}});
}

// With MAX_TRIES at 2 the count goes from 0 to 2 over two failures and the third reports the loss.
// It then stays at 2 with the timer off, so after a new addCall a single failed ping reports
// again.
void ServiceStateController::failedPing() {
  if (_failedPings < MAX_TRIES) {
    ++_failedPings;
    return restartIfNeeded();
  }
  stopTimer();
  send(NetworkManagerEvent::CONNECTION_LOST, {{"status", "timeout"}, {"quality", CONNECTION_BAD}});
}

void ServiceStateController::send(const char* type, platform::json::Value data) {
  if (!_target) return;
  NetworkManagerEvent event(type, std::move(data));
  _target->dispatchEvent(event);
}

void ServiceStateController::destroy() {
  _loader.reset();  // closes a ping under way; it calls nobody back
  stopTimer();
  _watched.clear();
  _active = false;
  // Without a target startPeriod and send do nothing, even if activate is called again.
  _target = nullptr;
}

}  // namespace pelloria::networking
