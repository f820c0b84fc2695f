/*
 * Takes a call through one path: list it as active, hand it the settings and runtime, then answer
 * it from the cache, stop it when the service is disabled, or execute it and let completeHandler
 * tidy up. Batchable calls wait in _batch until the timer or a caller flushes them as a single
 * call down the same path. Run initialize first, because until then calls end unsent. The server's
 * time is kept in the shared settings as an offset from the runtime's clock.
 */
#include "core/networking/BaseNetworkService.h"

#include <cmath>

#include "core/networking/ServiceStateController.h"
#include "core/networking/networkManager/NetworkCallTypes.h"
#include "core/networking/networkManager/NetworkManagerEvent.h"
#include "core/networking/networkManager/NetworkManagerUtil.h"
#include "core/networking/networkManager/ServiceParams.h"
#include "core/networking/networkManager/UserDetails.h"
#include "core/networking/networkManager/calls/BatchCallNetworkCall.h"
#include "core/networking/networkManager/calls/MiscGetServerTimeNetworkCall.h"
#include "core/networking/networkManager/calls/SecurityTransactionUniqIdCreateNetworkCall.h"
#include "core/networking/networkManager/calls/UserDetailsGetListNetworkCall.h"
#include "core/networking/networkManager/calls/UserDetailsSaveNetworkCall.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria::networking {

namespace {

using platform::json::Value;
using Text = std::optional<std::string>;

Text textOf(const Value& record, const char* name) { return BaseEntity::parseAsString(BaseEntity::member(record, name)); }

// The social profile's value when it has one, else the stored record's.
Text merged(const Value& social, const char* name, const Text& stored) {
  // An empty text counts as no value, so a blank social field does not replace a stored one.
  const Text value = textOf(social, name);
  return value && !value->empty() ? value : stored;
}

// Takes what follows the single underscore: "en_US" gives "US", while "en" and "zh_Hant_TW" give
// none.
Text countryOf(const Value& social) {
  const Text locale = textOf(social, "locale");
  if (!locale) return std::nullopt;
  const auto split = locale->find('_');
  if (split == std::string::npos || locale->find('_', split + 1) != std::string::npos) return std::nullopt;
  return locale->substr(split + 1);
}

}  // namespace

BaseNetworkService::BaseNetworkService(platform::IRuntime& runtime)
    : _runtime(runtime), _batch(std::make_shared<BatchCallNetworkCall>()) {}

BaseNetworkService::~BaseNetworkService() { destroy(); }

void BaseNetworkService::initialize(bool enabled, int flushPeriodSeconds, std::shared_ptr<ServiceParams> settings,
                                    bool useWatchdog, int checkMode) {
  _serviceParams = std::move(settings);
  // Must be set before the server-time call below, which executeCall would otherwise stop unsent.
  _enabled = enabled;
  if (useWatchdog) {
    _watchdog = std::make_unique<ServiceStateController>(*this, _serviceParams, _runtime, checkMode);
    _watchdog->activate();
  }
  executeCall(std::make_shared<MiscGetServerTimeNetworkCall>(
      CallCallback([this](const CallResult& result) { onServerTime(result); }, _token)));
  // Seconds become milliseconds here: 5 starts a 5000 ms timer. setFlushInterval takes
  // milliseconds directly.
  startFlushTimer(flushPeriodSeconds * 1000.0);
}

void BaseNetworkService::handOver(INetworkCall& call) const {
  call.setServiceParams(_serviceParams);
  call.setRuntime(_runtime);
}

void BaseNetworkService::executeCall(const std::shared_ptr<INetworkCall>& call) {
  _activeCalls[call->uniqueId()] = call;
  // The key is taken after the settings step, so it covers what the call adds from the settings.
  handOver(*call);
  if (call->useCachedData()) {
    const auto cached = _cache.find(call->hash());
    if (cached != _cache.end() && cached->second->ErrorCode == 0) {
      // The complete callback is not set yet on this path, so completeHandler will not remove the
      // entry and it has to go here. The same holds for the disabled case below.
      _activeCalls.erase(call->uniqueId());
      return call->stop(cached->second);
    }
  }
  if (!_enabled) {
    _activeCalls.erase(call->uniqueId());
    return call->stop();
  }
  // The weak token lets a call outlive the service: once the token has expired, completion no
  // longer touches this object.
  call->setCompleteCallback([this, alive = _token.weak()](INetworkCall& done) {
    if (!alive.expired()) completeHandler(done);
  });
  call->execute();
  if (_watchdog && call->callback() && call->watched()) _watchdog->addCall(*call);
}

void BaseNetworkService::completeHandler(INetworkCall& call) {
  const auto& result = call.resultData();
  if (result && result->ErrorCode == 0) {
    // The sync starts only from a successful user-info answer about the logged-in player, not
    // about a friend or another user.
    const auto login = _serviceParams ? _serviceParams->getData(ServiceParams::LOGIN) : std::nullopt;
    if (call.id() == NetworkCallTypes::GET_USER_INFO && !_profileSynced && login &&
        call.getParamValue("userID") == Value(*login))
      startProfileSync(result->Result);
    if (call.useCachedData()) _cache[call.hash()] = result;
  }
  if (_watchdog) _watchdog->completeCall(call);
  // Comes last because the map may hold the last reference to the call, which the lines above
  // still use.
  _activeCalls.erase(call.uniqueId());
}

void BaseNetworkService::onServerTime(const CallResult& result) {
  // Held across the send below, so a listener that swaps the service's settings does not change
  // which ones receive the offset.
  const auto settings = _serviceParams;
  if (!result || !result->hasResult()) {
    send(NetworkManagerEvent::NETWORK_MANAGER_INITIATED, {{"state", false}});
    return invalidateSession();
  }
  send(NetworkManagerEvent::NETWORK_MANAGER_INITIATED, {{"state", true}});
  const auto digits = NetworkManagerUtil::leadingDigits(NetworkManagerUtil::valueText(result->Result));
  if (!digits || !settings) return;
  // With a server time of 1000000 and now() at 2500 the offset is 997500. When now() reaches 4000,
  // getServerTime adds them to 1001500.
  const double offset = std::stod(*digits) - _runtime.now();
  settings->setData(ServiceParams::START_SERVER_TIME, NetworkManagerUtil::valueText(Value(std::floor(offset))));
}

void BaseNetworkService::invalidateSession() { send(NetworkManagerEvent::CONNECTION_LOST); }

void BaseNetworkService::startFlushTimer(double ms) {
  // Zero stands for no timer. The old one is cleared first, so a changed interval never leaves two
  // timers flushing.
  if (_flushTimer) _runtime.clearTimer(std::exchange(_flushTimer, 0));
  _flushTimer = _runtime.setInterval(ms, [this] { flushBatch(); }, _token);
}

void BaseNetworkService::setFlushInterval(double ms) { startFlushTimer(ms); }

// A call that is not batchable, or that the batch refuses, goes out alone at once instead of being
// lost.
void BaseNetworkService::batchCall(const std::shared_ptr<INetworkCall>& call) {
  if (!call->batchable()) return executeCall(call);
  handOver(*call);
  if (!_batch->add(call)) executeCall(call);
}

void BaseNetworkService::flushBatch(CallCallback callback) {
  if (!ifBatchHasCalls()) {
    // An empty flush still answers its caller, with no result.
    if (callback) callback(nullptr);
    return;
  }
  // The new batch is in place before the old one is sent, so calls arriving during the send wait
  // for the next flush.
  const auto batch = std::exchange(_batch, std::make_shared<BatchCallNetworkCall>());
  batch->process(std::move(callback), _cache, _lastSent);
  executeCall(batch);
}

// _batch is null after destroy, hence the first test.
bool BaseNetworkService::ifBatchHasCalls() const { return _batch && _batch->numCalls() > 0; }

double BaseNetworkService::getServerTime() const {
  // Until the server has answered, or if it never does, the device's own clock stands in.
  const auto start = _serviceParams ? _serviceParams->getData(ServiceParams::START_SERVER_TIME) : std::nullopt;
  if (start && !start->empty()) return std::stod(*start) + _runtime.now();
  return static_cast<double>(_runtime.wallClockMs());
}

// Goes round executeCall, so the enabled flag, the cache and the watchdog play no part, and
// getCallByUniqueId does not find this call.
void BaseNetworkService::getSecurityTransactionUniqId(std::optional<std::string> settings, CallCallback callback) {
  const auto call =
      std::make_shared<SecurityTransactionUniqIdCreateNetworkCall>(std::move(settings), std::move(callback), false, false);
  handOver(*call);
  call->execute();
}

std::shared_ptr<INetworkCall> BaseNetworkService::getCallByUniqueId(std::int32_t uniqueId) const {
  const auto found = _activeCalls.find(uniqueId);
  return found == _activeCalls.end() ? nullptr : found->second;
}

void BaseNetworkService::startProfileSync(const Value& socialProfile) {
  // Copied because the stored record arrives in a later answer, and onProfileList needs both to
  // merge them.
  _socialProfile = socialProfile;
  const auto login = _serviceParams->getData(ServiceParams::LOGIN);
  executeCall(std::make_shared<UserDetailsGetListNetworkCall>(
      login ? Value(*login) : Value(), CallCallback([this](const CallResult& result) { onProfileList(result); }, _token)));
}

void BaseNetworkService::onProfileList(const CallResult& result) {
  if (!result || result->ErrorCode != 0) return;
  // Set only after a good answer. A failed list leaves the flag down, so the next matching
  // user-info answer tries again.
  _profileSynced = true;
  const Value& list = result->Result;
  // An empty list, or a result that is no list, is treated as an empty stored record.
  const UserDetails stored(list.is_array() && !list.empty() ? list.front() : Value());
  const Value& social = _socialProfile;
  const Value& location = BaseEntity::member(social, "current_location");

  UserDetailsSaveNetworkCall::Profile profile;
  profile.fullName = merged(social, "name", stored.fullName);
  profile.username = profile.fullName;
  profile.firstName = merged(social, "first_name", stored.firstName);
  profile.lastName = merged(social, "last_name", stored.lastName);
  profile.gender = merged(social, "gender", stored.gender);
  profile.birthday = merged(social, "birthday_date", stored.birthday);
  profile.email = merged(social, "email", stored.email);
  const Text socialEmail = textOf(social, "email");
  // Follows the social e-mail alone: an address taken from the stored record still gives 0.
  profile.subscriptionFlag = socialEmail && !socialEmail->empty() ? 1 : 0;
  // City, state and country have no fallback to the stored record, unlike the merged fields above.
  if (location.is_object()) {
    profile.city = textOf(location, "city");
    profile.state = textOf(location, "state");
  }
  profile.country = countryOf(social);

  // The username is left out because it mirrors the full name. Without a difference nothing is
  // saved, which spares a write.
  const bool differs = profile.email != stored.email || profile.subscriptionFlag != (stored.isSubscribed() ? 1 : 0) ||
                       profile.fullName != stored.fullName || profile.firstName != stored.firstName ||
                       profile.lastName != stored.lastName || profile.gender != stored.gender ||
                       profile.birthday != stored.birthday || profile.city != stored.city ||
                       profile.state != stored.state || profile.country != stored.country;
  if (differs) executeCall(std::make_shared<UserDetailsSaveNetworkCall>(profile, CallCallback(), false, true));
}

void BaseNetworkService::send(const char* type, Value data) {
  NetworkManagerEvent event(type, std::move(data));
  dispatchEvent(event);
}

// The flag drops first, so a call made from a callback during the teardown is stopped unsent. The
// active calls are moved out before the loop, so such a call cannot disturb the iteration, and
// their complete callbacks are cleared to keep stop from reaching completeHandler. The destructor
// runs this again after an explicit destroy and then finds no calls, batch or timer.
void BaseNetworkService::destroy() {
  _enabled = false;
  auto active = std::move(_activeCalls);
  for (const auto& [id, call] : active) {
    call->setCompleteCallback(nullptr);
    call->stop();
  }
  _cache.clear();
  _lastSent.clear();
  // Calls waiting in the batch still hear, with none, once.
  if (const auto batch = std::exchange(_batch, nullptr)) batch->stop();
  if (_flushTimer) _runtime.clearTimer(std::exchange(_flushTimer, 0));
  if (_watchdog) _watchdog->destroy();
}

}  // namespace pelloria::networking
