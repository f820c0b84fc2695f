/*
 * Reports run as work on the dispatcher, where a message is stamped, given its keys and put in one
 * of two queues; flushEvents then lets the queue worker, built over both queues, send them. The
 * environment holds what reports share: the session id, the event and step numbers and the
 * gameplay contexts. The order in which work runs therefore decides the numbers and which context
 * a report sees. Counters gather in a gameplay's context between reports and leave with its pause
 * or end. A missing id or identity is thrown inside the work, not from the reporting call.
 */
#include "connect/TrackingManager.h"

#include "connect/AnalyticsException.h"
#include "connect/DateUtils.h"
#include "connect/EndState.h"
#include "connect/EventCorruptedException.h"
#include "connect/EventMessage.h"
#include "connect/GamePlayContext.h"
#include "connect/Gender.h"
#include "connect/IDispatcher.h"
#include "connect/IEnvironment.h"
#include "connect/IPersistentQueue.h"
#include "connect/MixedQueue.h"
#include "connect/QueueWorker.h"
#include "connect/Utf16Text.h"
#include "connect/ViralType.h"
#include "core/DebugTrace.h"
#include "platform/crypto/UniqueIdGenerator.h"

namespace pelloria {
namespace {

using platform::json::Value;

// The generator is made on the first call and shared by all managers of the process.
std::string newId() {
  static platform::UniqueIdGenerator generator;
  return generator.next();
}

// An id of nothing but whitespace counts as not given; "  " fails while " a " passes and is used
// untrimmed.
bool isSpecified(const std::optional<std::string>& id) {
  return id && id->find_first_not_of(" \t\n\r\f\v") != std::string::npos;
}

// An absent text becomes null, so its key still appears in the payload.
Value text(const std::optional<std::string>& value) { return value ? Value(*value) : Value(); }

// The prefix lets two items share one payload: "Item" gives ItemKey and "PaymentItem" gives
// PaymentItemKey.
Value itemKeys(const ItemInfo& item, const std::string& prefix) {
  return {{prefix + "Key", item.key},
          {prefix + "Name", item.name},
          {prefix + "Type", item.type},
          {prefix + "Quantity", item.quantity}};
}

Value transactionKeys(const TransactionInfo& transaction) {
  return {{"TransactionId", transaction.id},
          {"TransactionProvider", transaction.provider},
          {"TransactionResult", transaction.result ? Value(transaction.result->toString()) : Value()}};
}

// A key already present is overwritten, so callers merge the keys that must win last. Nested
// objects are replaced whole, not combined.
void merge(Value& into, const Value& keys) {
  for (const auto& [key, value] : keys.items()) into[key] = value;
}

}  // namespace

// Members are set in the order the header declares them, not the order of this list. The queues,
// environment and settings must come before _queueWorker, which is built from them, and _clock
// after it, because the worker copies the clock parameter before it is moved away. _lastEventTime
// comes later still, as it calls _clock.
TrackingManager::TrackingManager(std::shared_ptr<IEnvironment> environment,
                                 std::shared_ptr<IPersistentQueue> importantQueue,
                                 std::shared_ptr<IPersistentQueue> ordinaryQueue, std::shared_ptr<IEventSender> sender,
                                 std::shared_ptr<IDispatcher> dispatcher, Settings settings, Clock clock,
                                 std::unique_ptr<ITimer> connectionCheck)
    : _environment(std::move(environment)),
      _importantQueue(std::move(importantQueue)),
      _ordinaryQueue(std::move(ordinaryQueue)),
      _settings(std::move(settings)),
      _dispatcher(std::move(dispatcher)),
      _queueWorker(std::make_unique<QueueWorker>(std::make_shared<MixedQueue>(_importantQueue, _ordinaryQueue),
                                                 std::move(sender), _environment, _settings,
                                                 CHECK_CONNECTION_INTERVAL, std::move(connectionCheck), clock)),
      _clock(std::move(clock)),
      _lastEventTime(_clock()) {}

// Defined here, where QueueWorker is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
TrackingManager::~TrackingManager() = default;

TrackingManager::Action TrackingManager::dispatch(std::function<void()> work) {
  // Work still waiting when the manager is gone is dropped, not run against freed state.
  return _dispatcher->invoke([alive = _token.weak(), work = std::move(work)] {
    if (!alive.expired()) work();
  });
}

TrackingManager::Action TrackingManager::track(std::string eventName, Payload payload, Payload ownKeys,
                                               bool important) {
  // The arguments are moved into the work because it may run after this call has returned. The
  // message is made inside it, so its time and event number are those of the run, not of the call.
  return dispatch(
      [this, eventName = std::move(eventName), payload = std::move(payload), ownKeys = std::move(ownKeys), important] {
        auto message = createEventMessage(eventName, payload);
        // Merged after the stamping, so a report's own key beats both the caller's payload and the
        // environment: a payload Price of 1 gives way to a purchase's Price of 5.
        merge(message->payload, ownKeys);
        enqueue(std::move(message), important);
      });
}

void TrackingManager::enqueue(std::shared_ptr<EventMessage> message, bool important) {
  (important ? _importantQueue : _ordinaryQueue)->enqueue(std::move(message));
}

// Stamping is not free of effects: each call uses up an event number and moves the last event
// time, even if the message is never queued.
std::shared_ptr<EventMessage> TrackingManager::createEventMessage(const std::string& eventName, const Payload& payload,
                                                                  const Text& gamePlayId) {
  auto message = std::make_shared<EventMessage>();
  message->eventName = eventName;
  message->eventId = newId();
  // One reading of the clock serves the event time, the creation number and _lastEventTime, so the
  // three agree.
  const std::int64_t now = _clock();
  message->eventTime = DateUtils::getTimeUtc(now);
  message->createTimeNumber = now;
  message->appId = _environment->appId();
  message->hostId = _environment->hostId();
  message->SDK = _environment->SDK();
  // Null or any other non-object payload is ignored. The copy comes before the stamps below, so a
  // caller's "UserId" or "SessionId" is overwritten by the environment's.
  if (payload.is_object()) message->payload = payload;
  auto& keys = message->payload;
  keys["UserId"] = _environment->userId();
  keys["DeviceId"] = _environment->deviceId();
  keys["AppVersion"] = _environment->appVersion();
  keys["AppInstanceId"] = _environment->appInstanceId();
  keys["SessionId"] = _environment->sessionId();
  keys["IsOffline"] = _environment->isOffline();
  // The message takes the number before it is raised: with the counter at 7 it carries 7 and
  // leaves 8.
  keys["EventNumber"] = _environment->eventNumber();
  _environment->setEventNumber(_environment->eventNumber() + 1);
  // A given id is taken as it is, without the whitespace test, so callers resolve it first through
  // gamePlayIdFor. Without one the current gameplay's id is written, or null.
  keys["GamePlayId"] = text(gamePlayId ? gamePlayId : _environment->gamePlayId());
  if (const auto context = _environment->getGamePlayContext(gamePlayId)) {
    // A mode the context lacks writes no key, so a GameMode in the caller's payload then stands.
    if (context->gameMode) keys["GameMode"] = *context->gameMode;
    if (context->gameSubMode) keys["GameSubMode"] = *context->gameSubMode;
  }
  _lastEventTime = now;
  return message;
}

// A blank id falls through to the current gameplay: "  " with "g1" current gives "g1".
TrackingManager::Text TrackingManager::gamePlayIdFor(const Text& given) const {
  if (isSpecified(given)) return given;
  if (isSpecified(_environment->gamePlayId())) return _environment->gamePlayId();
  return std::nullopt;
}

// Called after the report's own keys are merged, so a counter named "Score" would replace the
// score. Without a context the message stays as it is.
void TrackingManager::writeCounters(EventMessage& message, const std::string& gamePlayId) const {
  if (const auto context = _environment->getGamePlayContext(gamePlayId)) merge(message.payload, context->stats);
}

TrackingManager::Action TrackingManager::beginSession(Payload payload) {
  return track("BeginSession", std::move(payload), Value::object());
}

TrackingManager::Action TrackingManager::endSession(Payload payload) {
  return dispatch([this, payload = std::move(payload)] {
    // Made before the resets, so the closing event still carries the old session's id and its next
    // number. If it takes number 12, the counter goes to 13 and then back to 0 for the new
    // session's first event. Made after them, it would count as the new session's event 0.
    auto message = createEventMessage("EndSession", payload);
    _environment->setSessionId(newId());
    _environment->setStepNumber(0);
    _environment->setEventNumber(0);
    enqueue(std::move(message), true);
  });
}

TrackingManager::Action TrackingManager::beginGamePlay(Text gamePlayId, std::string level, bool isReplay, Text gameMode,
                                                       Text gameSubMode, Payload payload) {
  return dispatch([=, this] {
    auto context =
        std::make_shared<GamePlayContext>(isSpecified(gamePlayId) ? *gamePlayId : newId(), gameMode, gameSubMode);
    // The context is registered before the message is made, because createEventMessage looks it up
    // by id to write the mode keys.
    _environment->setGamePlayContext(context);
    auto message = createEventMessage("BeginGamePlay", payload, context->gamePlayId);
    merge(message->payload, {{"Level", level}, {"IsReplay", isReplay}});
    enqueue(std::move(message), true);
    // Leaves an empty object for increaseCounter to fill; the begin message itself carries no
    // counters.
    context->stats = Value::object();
  });
}

TrackingManager::Action TrackingManager::pauseGamePlay(Text gamePlayId, std::string level, double score,
                                                       Payload payload) {
  return dispatch([=, this] {
    const auto id = gamePlayIdFor(gamePlayId);
    // Checked before the message is made, so a refused pause uses up no event number.
    if (!id) throw AnalyticsException(NO_GAME_PLAY_ID);
    auto message = createEventMessage("PauseGamePlay", payload, id);
    merge(message->payload, {{"Level", level}, {"Score", score}});
    writeCounters(*message, *id);
    enqueue(std::move(message), true);
    // Counters are cleared only after writeCounters has copied them, so each pause or end reports
    // what was counted since the last clearing. With 3 coins counted, a pause sends 3; 2 more
    // before the end make the end send 2, not 5.
    if (const auto context = _environment->getGamePlayContext(id)) context->stats = Value::object();
  });
}

TrackingManager::Action TrackingManager::resumeGamePlay(Text gamePlayId, std::string level, Text gameMode,
                                                        Text gameSubMode, Payload payload) {
  return dispatch([=, this] {
    const auto id = gamePlayIdFor(gamePlayId);
    if (!id) throw AnalyticsException(NO_GAME_PLAY_ID);
    // Resuming by id starts the gameplay's context afresh, with the mode given now.
    if (isSpecified(gamePlayId))
      _environment->setGamePlayContext(std::make_shared<GamePlayContext>(*id, gameMode, gameSubMode));
    // Made after the context is replaced, so the message carries the new modes. Without a
    // specified id the current context is left alone, counters included.
    auto message = createEventMessage("ResumeGamePlay", payload, id);
    message->payload["Level"] = level;
    enqueue(std::move(message), true);
  });
}

TrackingManager::Action TrackingManager::endGamePlay(Text gamePlayId, std::string level, double score,
                                                     const EndState& endState, Payload payload) {
  // Only the address of endState is kept, so that object must outlive the waiting work. The other
  // arguments are copied.
  return dispatch([=, this, state = &endState] {
    const auto id = gamePlayIdFor(gamePlayId);
    if (!id) throw AnalyticsException(NO_GAME_PLAY_ID);
    auto message = createEventMessage("EndGamePlay", payload, id);
    merge(message->payload, {{"Level", level}, {"Score", score}, {"EndState", state->toString()}});
    writeCounters(*message, *id);
    enqueue(std::move(message), true);
    // Comes last, since both the mode keys and the counters are read from this context.
    _environment->clearGamePlayContext(*id);
  });
}

TrackingManager::Action TrackingManager::purchase(TransactionInfo transaction, ItemInfo purchaseItem,
                                                  PriceInfo priceInfo, Text location, Payload payload) {
  // The keys are built at the call, not in the work, so only finished values wait on the
  // dispatcher.
  Value keys = transactionKeys(transaction);
  merge(keys, itemKeys(purchaseItem, "Item"));
  merge(keys, {{"Price", priceInfo.price}, {"Amount", priceInfo.amount}, {"TaxAmount", priceInfo.taxAmount}});
  // A blank currency writes no key, which leaves a CurrencyCode from the payload in place.
  // Location differs: it is written even when absent, and its null then replaces the payload's.
  if (priceInfo.currencyCode.find_first_not_of(" \t\n\r\f\v") != std::string::npos)
    keys["CurrencyCode"] = priceInfo.currencyCode;
  keys["Location"] = text(location);
  return track("Purchase", std::move(payload), std::move(keys));
}

TrackingManager::Action TrackingManager::purchaseVirtual(TransactionInfo transaction, ItemInfo purchaseItem,
                                                         ItemInfo paymentItem, Text location, Payload payload) {
  Value keys = transactionKeys(transaction);
  merge(keys, itemKeys(purchaseItem, "Item"));
  merge(keys, itemKeys(paymentItem, "PaymentItem"));
  keys["Location"] = text(location);
  return track("PurchaseVirtual", std::move(payload), std::move(keys));
}

TrackingManager::Action TrackingManager::inventoryUpdate(ItemInfo item,
                                                         std::optional<InventoryTransactionInfo> transaction,
                                                         Payload payload) {
  // An absent transaction is read as a default-made one, so its three keys are written either way.
  const auto given = transaction.value_or(InventoryTransactionInfo{});
  Value keys = itemKeys(item, "Item");
  merge(keys, {{"TransactionId", text(given.id)},
               {"TransactionProvider", text(given.provider)},
               {"TransactionType", text(given.type)}});
  return track("InventoryUpdate", std::move(payload), std::move(keys));
}

TrackingManager::Action TrackingManager::userGender(const Gender& gender, Payload payload) {
  // The text is taken at once, so unlike endState in endGamePlay the gender need not outlive this
  // call.
  return track("UserGender", std::move(payload), {{"Gender", gender.toString()}});
}

TrackingManager::Action TrackingManager::userDateOfBirth(std::int64_t dateOfBirth, Payload payload) {
  return track("UserDateOfBirth", std::move(payload), {{"DateOfBirth", DateUtils::getTimeUtc(dateOfBirth)}});
}

TrackingManager::Action TrackingManager::userLocation(Text location, Payload payload) {
  return track("UserLocation", std::move(payload), {{"Location", text(location)}});
}

TrackingManager::Action TrackingManager::userLocationByGPS(double latitude, double longitude, double accuracy,
                                                           Payload payload) {
  return track("UserLocationByGPS", std::move(payload),
               {{"LocationLatitude", latitude}, {"LocationLongitude", longitude}, {"LocationAccuracy", accuracy}});
}

TrackingManager::Action TrackingManager::userIdentity(std::optional<UserIdentity> userIdentity, Payload payload) {
  return dispatch([=, this] {
    auto message = createEventMessage("UserIdentity", payload);  // a refused call still spends its number
    if (!userIdentity) throw AnalyticsException(NO_USER_IDENTITY);
    merge(message->payload, {{"Identity", userIdentity->id()}, {"IdentityProvider", userIdentity->provider()}});
    enqueue(std::move(message), true);
  });
}

TrackingManager::Action TrackingManager::ping(Payload payload) {
  return track("Ping", std::move(payload), Value::object());
}

TrackingManager::Action TrackingManager::error(std::string message, Text errorMessage, Payload payload) {
  // Only the exception's text is shortened here, to the settings' limit for a payload value; the
  // message is passed on whole.
  if (errorMessage) errorMessage = Utf16Text::prefix(*errorMessage, _settings.maxPayloadValueLength());
  return track("Error", std::move(payload), {{"Message", message}, {"Exception", text(errorMessage)}});
}

TrackingManager::Action TrackingManager::customEvent(std::string eventName, bool important, Payload payload) {
  // The only report whose caller picks the queue. It has no own keys, so a payload key that
  // matches a stamp, such as "DeviceId", loses to the environment's value.
  return track(std::move(eventName), std::move(payload), Value::object(), important);
}

TrackingManager::Action TrackingManager::awardEarned(std::string award, Payload payload) {
  return track("AwardEarned", std::move(payload), {{"Award", award}});
}

TrackingManager::Action TrackingManager::adImpression(std::string adProvider, std::string adDimensions, std::string ad,
                                                      Payload payload) {
  return track("AdImpression", std::move(payload),
               {{"AdProvider", adProvider}, {"AdDimensions", adDimensions}, {"Ad", ad}});
}

TrackingManager::Action TrackingManager::adClick(std::string adProvider, std::string adDimensions, std::string ad,
                                                 Payload payload) {
  return track("AdClick", std::move(payload), {{"AdProvider", adProvider}, {"AdDimensions", adDimensions}, {"Ad", ad}});
}

TrackingManager::Action TrackingManager::pageView(std::string pageName, int stepNumber, Payload payload) {
  return dispatch([=, this] {
    auto message = createEventMessage("PageView", payload);
    std::int64_t step = stepNumber;
    // -1 asks for the running step: with the counter at 0 the page is sent as step 0 and the
    // counter becomes 1. An explicit step, say 5, is sent as given and leaves the counter alone.
    // endSession sets the counter back to 0.
    if (stepNumber == -1) {
      step = _environment->stepNumber();
      _environment->setStepNumber(step + 1);
    }
    merge(message->payload, {{"PageName", pageName}, {"Step", step}});
    enqueue(std::move(message), true);
  });
}

TrackingManager::Action TrackingManager::viralRequest(std::string requestId, const ViralType& type,
                                                      std::string viralItem, std::optional<UserIdentity> sentUserInfo,
                                                      Payload payload) {
  // The type is kept by address, so it must still exist when the work runs.
  return dispatch([=, this, kind = &type] {
    auto message = createEventMessage("ViralRequest", payload);
    // Thrown after the stamping: nothing is queued, but the event number is spent and the last
    // event time has moved.
    if (requestId.empty()) throw AnalyticsException(NO_REQUEST_ID);
    merge(message->payload, {{"ViralType", kind->toString()}, {"ViralItem", viralItem}, {"ViralRequestId", requestId}});
    // Without a recipient neither key is written, rather than written as null.
    if (sentUserInfo)
      merge(message->payload, {{"SentUserId", sentUserInfo->id()}, {"IdentityProvider", sentUserInfo->provider()}});
    enqueue(std::move(message), true);
  });
}

TrackingManager::Action TrackingManager::viralResponse(std::string requestId, const ViralType& type,
                                                       std::string viralItem, Payload payload) {
  // Follows viralRequest, including the type kept by address and the number spent on an empty id,
  // but names no recipient.
  return dispatch([=, this, kind = &type] {
    auto message = createEventMessage("ViralResponse", payload);
    if (requestId.empty()) throw AnalyticsException(NO_REQUEST_ID);
    merge(message->payload, {{"ViralType", kind->toString()}, {"ViralItem", viralItem}, {"ViralRequestId", requestId}});
    enqueue(std::move(message), true);
  });
}

TrackingManager::Action TrackingManager::increaseCounter(Text gamePlayId, std::string name, int value) {
  // Queues no message and spends no event number; the count reaches a report through writeCounters
  // at the next pause or end.
  return dispatch([=, this] {
    const auto id = gamePlayIdFor(gamePlayId);
    if (!id) throw AnalyticsException(NO_CURRENT_GAME_PLAY_ID);
    const auto context = _environment->getGamePlayContext(id);
    // An id alone is not enough, since the counters live in the context; one must have been set
    // for it by a begin or a resume.
    if (!context) throw AnalyticsException(NO_GAME_PLAY_CONTEXT);
    auto& counter = context->stats[name];
    // A new name, or a value that is not an integer, counts as 0: adding 1 to a new counter gives
    // 1, and adding 4 more gives 5.
    counter = (counter.is_number_integer() ? counter.get<std::int64_t>() : 0) + value;
  });
}

TrackingManager::Action TrackingManager::activity() {
  // Moves the last event time forward without making an event.
  return dispatch([this] { _lastEventTime = _clock(); });
}

void TrackingManager::flushEvents() {
  if (_queueWorker->isWaiting()) return;
  // Only a corrupted event is caught; any other exception from the send goes on to the caller.
  try {
    _queueWorker->sendEvents();
  } catch (const EventCorruptedException& error) {
    // The worker drops a corrupted message itself; removing by position here would hit an
    // innocent one.
    DebugTrace::write(std::string("TrackingManager => flushEvents :: ") + error.what());
  }
}

}  // namespace pelloria
