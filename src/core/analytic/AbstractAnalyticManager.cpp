/*
 * Turns facade calls into reports on the tracking client. An ordinary report passes through
 * prepare, which completes the payload or refuses it, and then through forward, which calls the
 * client if there is one and otherwise returns an empty action. The two Google senders, activity
 * and increaseCounter skip prepare, so they carry no common parameters and are not refused in
 * Google-only mode. Some reports also write a trace line first.
 */
#include "core/analytic/AbstractAnalyticManager.h"

#include "connect/AnalyticsException.h"
#include "connect/EndState.h"
#include "connect/Events.h"
#include "connect/TrackingManager.h"
#include "connect/UserIdentity.h"
#include "core/DebugTrace.h"

namespace pelloria {

// Looks the client up afresh for each report instead of caching it, so a change in _started takes
// effect on the next call. Only the exception from this lookup is swallowed; one thrown by prepare
// reaches the caller.
std::shared_ptr<TrackingManager> AbstractAnalyticManager::tracker() const {
  if (!_started) return nullptr;
  try {
    return Events::track();
  } catch (const AnalyticsException&) {
    return nullptr;  // a start that failed part way tracks nothing, and the game goes on
  }
}

// Completes a payload in a fixed order in which later writes win: the caller's keys, the common
// parameters, then "gaEvent". For example, {"a":1,"b":2} with a common pair b=5 becomes
// {"a":1,"b":5}. It runs before the client is looked up, so a Google-only facade throws even when
// no client is running.
IAnalyticManager::Payload AbstractAnalyticManager::prepare(Payload payload, const GA& ga, bool carriesGoogle) {
  // A payload that is not an object, null included, is replaced by an empty one, because keys are
  // written into it below; an array or plain text passed here is lost.
  if (!payload.is_object()) payload = Payload::object();
  // setCommonParams may have stored null, so an empty list takes its place before the loop
  // dereferences it.
  if (!_commonParams) _commonParams = std::make_shared<std::vector<KeyValuePair>>();
  for (const auto& pair : *_commonParams) payload[pair.key()] = pair.value();
  // The hint about the Google senders is added only when the refused call carried Google data,
  // either an event or a page address.
  if (_onlyGoogleAnalytic)
    throw AnalyticsException(std::string(ONLY_GOOGLE) + (ga || carriesGoogle ? USE_GOOGLE_CALLS : ""));
  // Without the internal-only check, Google data would travel in a report from a facade that has
  // Google analytics turned off. The event is dropped silently and the rest of the report still
  // goes out.
  if (ga && !_onlyInternalAnalytic) payload["gaEvent"] = ga->toJson();
  return payload;
}

namespace {

// The gameplay reports leave a trace line too, so a developer can follow a level's start and end.
void trace(const std::string& line, const IAnalyticManager::Payload& payload) {
  // A null payload adds nothing, so level "12" gives just "beginGamePlay 12"; an empty object is
  // still printed.
  DebugTrace::write(payload.is_null() ? line : line + " " + platform::json::stringify(payload));
}

// The report handed to the client, or nothing when no client runs.
template <class Call>
IAnalyticManager::Action forward(const std::shared_ptr<TrackingManager>& manager, Call call) {
  // The call runs at most once and before forward returns. That is why the lambdas below may
  // capture parameters by reference and move out of them; storing the call for later would leave
  // those references dangling.
  return manager ? call(*manager) : nullptr;
}

}  // namespace

// In internal-only mode the result is an empty action, the same as when no client runs, so callers
// cannot tell the two apart.
IAnalyticManager::Action AbstractAnalyticManager::sendGAEvent(const GAEvent& event, bool important) {
  if (_onlyInternalAnalytic) return nullptr;
  return forward(tracker(), [&](TrackingManager& manager) {
    // The event travels as a custom event whose payload is built here from scratch, marked
    // "onlyGA". Common parameters are therefore absent.
    return manager.customEvent(GOOGLE_EVENT, important, {{"onlyGA", true}, {"gaEvent", event.toJson()}});
  });
}

// Follows the same path as sendGAEvent, with the page address under "gaPageURL" in place of an
// event object.
IAnalyticManager::Action AbstractAnalyticManager::sendGAPageView(const std::string& pageUrl, bool important) {
  if (_onlyInternalAnalytic) return nullptr;
  return forward(tracker(), [&](TrackingManager& manager) {
    return manager.customEvent(GOOGLE_PAGE_VIEW, important, {{"onlyGA", true}, {"gaPageURL", pageUrl}});
  });
}

// The id and its provider travel as one UserIdentity value, apart from the payload.
IAnalyticManager::Action AbstractAnalyticManager::userIdentity(const std::string& id, const std::string& provider,
                                                               Payload payload, GA ga) {
  payload = prepare(std::move(payload), ga, false);
  return forward(tracker(), [&](TrackingManager& manager) {
    return manager.userIdentity(UserIdentity(id, provider), std::move(payload));
  });
}

IAnalyticManager::Action AbstractAnalyticManager::beginSession(Payload payload, GA ga) {
  // Tracing comes before prepare, here and in the other traced reports. The line therefore shows
  // the caller's own payload, without common parameters or "gaEvent", and is written even if
  // prepare then throws.
  trace("beginSession", payload);
  payload = prepare(std::move(payload), ga, false);
  return forward(tracker(), [&](TrackingManager& manager) { return manager.beginSession(std::move(payload)); });
}

IAnalyticManager::Action AbstractAnalyticManager::endSession(Payload payload, GA ga) {
  payload = prepare(std::move(payload), ga, false);
  return forward(tracker(), [&](TrackingManager& manager) { return manager.endSession(std::move(payload)); });
}

// The play id and both modes are optional and are handed on as given, with no default filled in
// here.
IAnalyticManager::Action AbstractAnalyticManager::beginGamePlay(Text gamePlayId, const std::string& level,
                                                                bool isReplay, Text gameMode, Text gameSubMode,
                                                                Payload payload, GA ga) {
  trace("beginGamePlay " + level, payload);
  payload = prepare(std::move(payload), ga, false);
  return forward(tracker(), [&](TrackingManager& manager) {
    return manager.beginGamePlay(std::move(gamePlayId), level, isReplay, std::move(gameMode), std::move(gameSubMode),
                                 std::move(payload));
  });
}

IAnalyticManager::Action AbstractAnalyticManager::pauseGamePlay(Text gamePlayId, const std::string& level, double score,
                                                                Payload payload, GA ga) {
  trace("pauseGamePlay " + level, payload);
  payload = prepare(std::move(payload), ga, false);
  return forward(tracker(), [&](TrackingManager& manager) {
    return manager.pauseGamePlay(std::move(gamePlayId), level, score, std::move(payload));
  });
}

IAnalyticManager::Action AbstractAnalyticManager::resumeGamePlay(Text gamePlayId, const std::string& level,
                                                                 Text gameMode, Text gameSubMode, Payload payload,
                                                                 GA ga) {
  trace("resumeGamePlay " + level, payload);
  payload = prepare(std::move(payload), ga, false);
  return forward(tracker(), [&](TrackingManager& manager) {
    return manager.resumeGamePlay(std::move(gamePlayId), level, std::move(gameMode), std::move(gameSubMode),
                                  std::move(payload));
  });
}

IAnalyticManager::Action AbstractAnalyticManager::endGamePlay(Text gamePlayId, const std::string& level, double score,
                                                              const EndState& endState, Payload payload, GA ga) {
  // The end state is written into the trace line as text, while the client receives the EndState
  // itself.
  trace("endGamePlay " + level + " " + endState.toString(), payload);
  payload = prepare(std::move(payload), ga, false);
  return forward(tracker(), [&](TrackingManager& manager) {
    return manager.endGamePlay(std::move(gamePlayId), level, score, endState, std::move(payload));
  });
}

// Takes a page address where the other reports take a Google event. The client's pageView has no
// argument for it, so it goes into the payload.
IAnalyticManager::Action AbstractAnalyticManager::pageView(const std::string& pageName, Text gaPageUrl, int step,
                                                           Payload payload) {
  trace("pageView " + pageName, payload);
  // No Google event is passed, but the address's presence is, so that a Google-only refusal still
  // includes the hint about the Google senders.
  payload = prepare(std::move(payload), std::nullopt, gaPageUrl.has_value());
  // Written after prepare, which guarantees an object to index and lets this address win over a
  // common parameter of the same key.
  if (gaPageUrl && !_onlyInternalAnalytic) payload["gaPageURL"] = *gaPageUrl;
  return forward(tracker(),
                 [&](TrackingManager& manager) { return manager.pageView(pageName, step, std::move(payload)); });
}

IAnalyticManager::Action AbstractAnalyticManager::purchase(const TransactionInfo& transaction, const ItemInfo& item,
                                                           const PriceInfo& price, Text location, Payload payload,
                                                           GA ga) {
  // Only the item's key and the payload are traced, not the transaction or the price.
  trace("purchase " + item.key, payload);
  payload = prepare(std::move(payload), ga, false);
  return forward(tracker(), [&](TrackingManager& manager) {
    return manager.purchase(transaction, item, price, std::move(location), std::move(payload));
  });
}

// Both sides of the exchange are items: the one bought and the one paid with, in that order. Both
// have the same type, so swapping them would compile unnoticed.
IAnalyticManager::Action AbstractAnalyticManager::purchaseVirtual(const TransactionInfo& transaction,
                                                                  const ItemInfo& purchaseItem,
                                                                  const ItemInfo& paymentItem, Text location,
                                                                  Payload payload, GA ga) {
  payload = prepare(std::move(payload), ga, false);
  return forward(tracker(), [&](TrackingManager& manager) {
    return manager.purchaseVirtual(transaction, purchaseItem, paymentItem, std::move(location), std::move(payload));
  });
}

IAnalyticManager::Action AbstractAnalyticManager::adImpression(const std::string& adProvider,
                                                               const std::string& adDimensions, const std::string& ad,
                                                               Payload payload, GA ga) {
  payload = prepare(std::move(payload), ga, false);
  return forward(tracker(), [&](TrackingManager& manager) {
    return manager.adImpression(adProvider, adDimensions, ad, std::move(payload));
  });
}

IAnalyticManager::Action AbstractAnalyticManager::adClick(const std::string& adProvider,
                                                          const std::string& adDimensions, const std::string& ad,
                                                          Payload payload, GA ga) {
  payload = prepare(std::move(payload), ga, false);
  return forward(tracker(), [&](TrackingManager& manager) {
    return manager.adClick(adProvider, adDimensions, ad, std::move(payload));
  });
}

// The event name is not checked against GOOGLE_EVENT or GOOGLE_PAGE_VIEW, which the Google senders
// use for their own custom events.
IAnalyticManager::Action AbstractAnalyticManager::customEvent(const std::string& eventName, bool important,
                                                              Payload payload, GA ga) {
  trace("customEvent " + eventName, payload);
  payload = prepare(std::move(payload), ga, false);
  return forward(tracker(), [&](TrackingManager& manager) {
    return manager.customEvent(eventName, important, std::move(payload));
  });
}

// The transaction is optional; its absence is passed to the client as an empty optional.
IAnalyticManager::Action AbstractAnalyticManager::inventoryUpdate(const ItemInfo& item,
                                                                  std::optional<InventoryTransactionInfo> transaction,
                                                                  Payload payload, GA ga) {
  payload = prepare(std::move(payload), ga, false);
  return forward(tracker(), [&](TrackingManager& manager) {
    return manager.inventoryUpdate(item, std::move(transaction), std::move(payload));
  });
}

IAnalyticManager::Action AbstractAnalyticManager::userGender(const Gender& gender, Payload payload, GA ga) {
  payload = prepare(std::move(payload), ga, false);
  return forward(tracker(), [&](TrackingManager& manager) { return manager.userGender(gender, std::move(payload)); });
}

// The date is forwarded as the number given, with no conversion or range check here.
IAnalyticManager::Action AbstractAnalyticManager::userDateOfBirth(std::int64_t date, Payload payload, GA ga) {
  payload = prepare(std::move(payload), ga, false);
  return forward(tracker(),
                 [&](TrackingManager& manager) { return manager.userDateOfBirth(date, std::move(payload)); });
}

IAnalyticManager::Action AbstractAnalyticManager::userLocation(Text location, Payload payload, GA ga) {
  payload = prepare(std::move(payload), ga, false);
  return forward(tracker(), [&](TrackingManager& manager) {
    return manager.userLocation(std::move(location), std::move(payload));
  });
}

// Coordinates and accuracy are passed through unchecked, so the caller is responsible for their
// ranges.
IAnalyticManager::Action AbstractAnalyticManager::userLocationByGPS(double latitude, double longitude, double accuracy,
                                                                    Payload payload, GA ga) {
  payload = prepare(std::move(payload), ga, false);
  return forward(tracker(), [&](TrackingManager& manager) {
    return manager.userLocationByGPS(latitude, longitude, accuracy, std::move(payload));
  });
}

IAnalyticManager::Action AbstractAnalyticManager::ping(Payload payload, GA ga) {
  payload = prepare(std::move(payload), ga, false);
  return forward(tracker(), [&](TrackingManager& manager) { return manager.ping(std::move(payload)); });
}

// Reports an error as data: nothing is thrown for the message itself, though prepare can still
// refuse the report.
IAnalyticManager::Action AbstractAnalyticManager::error(const std::string& message, Text errorMessage, Payload payload,
                                                        GA ga) {
  payload = prepare(std::move(payload), ga, false);
  return forward(tracker(), [&](TrackingManager& manager) {
    return manager.error(message, std::move(errorMessage), std::move(payload));
  });
}

IAnalyticManager::Action AbstractAnalyticManager::awardEarned(const std::string& award, Payload payload, GA ga) {
  payload = prepare(std::move(payload), ga, false);
  return forward(tracker(), [&](TrackingManager& manager) { return manager.awardEarned(award, std::move(payload)); });
}

// Has no payload, so there is nothing for prepare to complete.
IAnalyticManager::Action AbstractAnalyticManager::activity() {
  return forward(tracker(), [&](TrackingManager& manager) { return manager.activity(); });
}

// The client takes the play id first, whereas this method takes it last; keep the reordering when
// changing either signature.
IAnalyticManager::Action AbstractAnalyticManager::increaseCounter(const std::string& counterName, int value,
                                                                  Text gamePlayId) {
  return forward(tracker(), [&](TrackingManager& manager) {
    return manager.increaseCounter(std::move(gamePlayId), counterName, value);
  });
}

}  // namespace pelloria
