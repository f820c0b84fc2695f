/*
 * Holds the player's stored record, changes it through small methods, and derives lives and ad
 * permissions by comparing stored times with the wall clock. Lives rest on one number, the time at
 * which they will be full: losing a life moves it later, gaining lives moves it earlier, and the
 * count follows from its distance to now. On loading, parseData has Reader take each JSON member
 * by kind and list those it dropped; toJson writes the same names back. The session counters and
 * the highest accessible level are kept outside the record and are not saved.
 */
#include "data/PlayerData.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "constants/AdTypes.h"
#include "core/INotificationManager.h"
#include "core/Logger.h"
#include "core/data/IPersistentDataManager.h"
#include "core/eventbus/IQorEventBus.h"
#include "events/GameEvent.h"
#include "platform/xml/Number.h"

namespace pelloria {
namespace {

using Json = nlohmann::ordered_json;
using GP = GameProperties;

// In milliseconds, because it is added to and divided into wallClock() times.
constexpr double LIFE_TIME = GP::TIME_BETWEEN_REGAIN_LIVES;

// A member counts when it exists and is not null. One of the wrong kind is noted as lost and
// reads as absent, so its field takes a new player's value and the rest of the record is kept.
class Reader {
 public:
  explicit Reader(const Json& data) : _data(data) {}

  const std::vector<std::string>& lost() const { return _lost; }

  std::optional<double> number(const char* name) {
    return read<double>(name, [](const Json& value) { return value.is_number(); });
  }
  std::optional<int> integer(const char* name) {
    // Read as a double first, so a whole number stored as 3.0 is accepted too.
    const auto value = number(name);
    if (!value) return std::nullopt;
    return platform::number::toInt32(*value);
  }
  std::optional<bool> boolean(const char* name) {
    return read<bool>(name, [](const Json& value) { return value.is_boolean(); });
  }
  std::optional<std::array<double, PlayerData::NUM_AD_TYPES>> timeStamps(const char* name) {
    constexpr std::size_t count = PlayerData::NUM_AD_TYPES;
    return read<std::array<double, count>>(name, [](const Json& value) {
      // The list is taken whole or not at all: another length or a single entry that is not a
      // number gives up every slot.
      return value.is_array() && value.size() == count &&
             std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); });
    });
  }
  // Each entry an object with a text "orderId" and "itemId"; others are noted as lost by their
  // place in the list.
  std::vector<PlayerData::PendingOrder> pendingOrders(const char* name) {
    std::vector<PlayerData::PendingOrder> orders;
    const auto list = read<Json>(name, [](const Json& value) { return value.is_array(); });
    if (!list) return orders;
    for (std::size_t i = 0; i < list->size(); ++i) {
      const Json& entry = (*list)[i];
      const auto text = [&entry](const char* key) {
        // The tests run left to right, because operator[] on a constant JSON object requires the
        // key to exist.
        return entry.is_object() && entry.contains(key) && entry[key].is_string() ? entry[key].get<std::string>() : "";
      };
      if (text("orderId").empty() || text("itemId").empty()) {
        // The third entry is noted as "pendingOrders[2]", so isLost("pendingOrders") stays false
        // when only entries were dropped.
        _lost.push_back(std::string(name) + "[" + std::to_string(i) + "]");
        continue;
      }
      orders.push_back({text("orderId"), text("itemId")});
    }
    return orders;
  }
  bool isLost(const char* name) const { return std::find(_lost.begin(), _lost.end(), name) != _lost.end(); }

 private:
  // Absent and null members leave no trace in _lost, which lets isLost tell them from unreadable
  // ones. The kind is tested before get, which throws on a mismatch.
  template <class T, class Check>
  std::optional<T> read(const char* name, Check hasKind) {
    const auto found = _data.find(name);
    if (found == _data.end() || found->is_null()) return std::nullopt;
    if (!hasKind(*found)) {
      _lost.emplace_back(name);
      return std::nullopt;
    }
    return found->template get<T>();
  }

  // Only a reference, so the JSON must outlive the Reader.
  const Json& _data;
  std::vector<std::string> _lost;
};

}  // namespace

PlayerData::PlayerData(Services services)
    : _services(std::move(services)),
      _saveRequestListener(platform::makeListener([this](platform::Event&) { save(); })) {
  _services.eventBus->addDisplayEventListener(GameEvent::REQUEST_SAVE_DATA, _saveRequestListener);
  randomizeNumLevelsLostUntilRescueMovesAd();
  // Comes after _services is set, since parseData reads the wall clock.
  _services.persistentDataManager->loadData(SAVE_KEY, *this);
}

// The listener captures a raw this, so it must leave the bus before the object is gone.
PlayerData::~PlayerData() {
  _services.eventBus->removeDisplayEventListener(GameEvent::REQUEST_SAVE_DATA, _saveRequestListener);
}

void PlayerData::save() { _services.persistentDataManager->saveData(SAVE_KEY, toJson()); }

// Resets the stored fields only; the session counters and the rescue ad countdown keep their
// values.
void PlayerData::buildDefault() { _record = Record{}; }

RecordReading PlayerData::parseData(const Json& data) {
  if (!data.is_object()) return RecordReading::unusable();
  Reader reader(data);
  // Supplies the fallback values. The new values are gathered in a separate record and assigned at
  // the end, so _record is untouched when the data is not an object.
  const Record fresh;
  Record record;
  // Absent coins read as none, as the record was written; unreadable ones as a new player's.
  record.numCurrency = reader.integer("numCurrency").value_or(reader.isLost("numCurrency") ? fresh.numCurrency : 0);
  record.amountSpentInLifetime = reader.number("amountSpentInLifetime").value_or(fresh.amountSpentInLifetime);
  record.hasSeenHardModeUnlockedPopup =
      reader.boolean("hasSeenHardModeUnlockedPopup").value_or(fresh.hasSeenHardModeUnlockedPopup);
  record.numConsecutiveExtraMovesDeclines =
      reader.integer("numConsecutiveExtraMovesDeclines").value_or(fresh.numConsecutiveExtraMovesDeclines);
  record.numTimesSeenExplainGiftPopup =
      reader.integer("numTimesSeenExplainGiftPopup").value_or(fresh.numTimesSeenExplainGiftPopup);
  record.numPurchasesMadeInLifetime =
      reader.integer("numPurchasesMadeInLifetime").value_or(fresh.numPurchasesMadeInLifetime);
  record.shouldAutoLogInToGameServices =
      reader.boolean("shouldAutoLogInToGameServices").value_or(fresh.shouldAutoLogInToGameServices);
  record.timestampWhenLivesFull = reader.number("timestampWhenLivesFull").value_or(fresh.timestampWhenLivesFull);
  record.timestampPurchasedCoins = reader.number("timestampPurchasedCoins").value_or(fresh.timestampPurchasedCoins);
  record.timestampsLastWatchedAd = reader.timeStamps("timestampsLastWatchedAd").value_or(fresh.timestampsLastWatchedAd);
  record.pendingOrders = reader.pendingOrders("pendingOrders");
  // A returning player sees no interstitial in the first minutes of a run.
  record.timestampsLastWatchedAd[AdTypes::INTERSTITIAL] = now();
  _record = record;
  return {true, reader.lost()};
}

Json PlayerData::toJson() const {
  // Each inner pair begins with a string, so the library builds an object rather than an array.
  // The names must match those parseData asks for, or a field falls back on the next load.
  return Json{
      {"numCurrency", _record.numCurrency},
      {"amountSpentInLifetime", _record.amountSpentInLifetime},
      {"hasSeenHardModeUnlockedPopup", _record.hasSeenHardModeUnlockedPopup},
      {"numConsecutiveExtraMovesDeclines", _record.numConsecutiveExtraMovesDeclines},
      {"numTimesSeenExplainGiftPopup", _record.numTimesSeenExplainGiftPopup},
      {"numPurchasesMadeInLifetime", _record.numPurchasesMadeInLifetime},
      {"shouldAutoLogInToGameServices", _record.shouldAutoLogInToGameServices},
      {"timestampsLastWatchedAd", _record.timestampsLastWatchedAd},
      {"timestampWhenLivesFull", _record.timestampWhenLivesFull},
      {"timestampPurchasedCoins", _record.timestampPurchasedCoins},
      {"pendingOrders", pendingOrdersJson()},
  };
}

bool PlayerData::isLivesSystemActive() const {
  return _highestLevelAccessible > GP::LAST_LEVEL_WITH_UNLIMITED_LIVES;
}

int PlayerData::getNumLivesLeft() const {
  if (!isLivesSystemActive()) return GP::MAX_LIVES;
  // A period that has begun counts as a whole missing life: 45 minutes ahead is 1.5 periods,
  // rounded up to 2 missing. A time in the past gives zero or less, which the clamp turns into
  // MAX_LIVES.
  const double missing = std::ceil((_record.timestampWhenLivesFull - now()) / LIFE_TIME);
  return static_cast<int>(std::clamp(GP::MAX_LIVES - missing, 0.0, double{GP::MAX_LIVES}));
}

double PlayerData::getTimeUntilNextLife() const {
  const double d = _record.timestampWhenLivesFull - now();
  if (d <= 0) return 0;
  // With 45 minutes to go, 15 are left of the current period.
  return std::fmod(d, LIFE_TIME);
}

bool PlayerData::loseALife() {
  if (!isLivesSystemActive()) return false;
  const double time = now();
  // Counts from now when lives are already full, otherwise adds to the wait: 10 minutes left
  // become 40, which takes the missing lives from 1 to 2.
  _record.timestampWhenLivesFull = std::max(_record.timestampWhenLivesFull, time) + LIFE_TIME;
  // The difference is in milliseconds; dividing by 1000 passes seconds.
  _services.notificationManager()->scheduleLivesAreFullNotification((_record.timestampWhenLivesFull - time) / 1000);
  save();
  return true;
}

void PlayerData::addLives(int numLives) {
  // Surplus lives are not banked. With 20 minutes left, adding 3 lives puts the time 70 minutes in
  // the past, and the next loseALife counts from now again.
  _record.timestampWhenLivesFull -= numLives * LIFE_TIME;
  save();
}

void PlayerData::onResetGame() {
  // Counts the start even when loseALife takes nothing because the lives system is off.
  ++_numLevelsStartedThisSession;
  loseALife();
}

void PlayerData::setNumCurrency(int value) {
  _record.numCurrency = value;
  // Sent from this object, not the event bus, and also when the value is the same as before.
  dispatchEventWith(GameEvent::NUM_HARD_CURRENCY_CHANGED);
}

bool PlayerData::hasEnoughCurrencyToBuyExtraMoves() const {
  return _record.numCurrency >= GP::HARD_CURRENCY_COST_FOR_EXTRA_MOVES;
}

bool PlayerData::hasEnoughCurrencyToRefillLives() const {
  return _record.numCurrency >= GP::HARD_CURRENCY_COST_FOR_REFILL_LIVES;
}

// The order, the coins and the totals all change before the one save at the end; a save in between
// could store the order as gone without its coins.
void PlayerData::onPlayerEarnCurrencyFromPurchase(double price, int numCoins, const std::optional<std::string>& orderId) {
  if (orderId)
    std::erase_if(_record.pendingOrders, [&orderId](const PendingOrder& order) { return order.orderId == *orderId; });
  addCurrency(numCoins);
  ++_record.numPurchasesMadeInLifetime;
  _record.amountSpentInLifetime += price;
  // Also starts the pause in interstitials that canWatchInterstitialAd checks.
  _record.timestampPurchasedCoins = now();
  save();
}

void PlayerData::addPendingOrder(PendingOrder order) {
  const auto& pending = _record.pendingOrders;
  // Orders are compared by orderId alone, so a repeat with another itemId changes nothing and
  // saves nothing.
  if (std::any_of(pending.begin(), pending.end(), [&order](const PendingOrder& each) { return each.orderId == order.orderId; }))
    return;
  _record.pendingOrders.push_back(std::move(order));
  save();
}

Json PlayerData::pendingOrdersJson() const {
  // Starting from an array writes an empty list as [] instead of null.
  Json orders = Json::array();
  for (const PendingOrder& order : _record.pendingOrders) orders.push_back({{"orderId", order.orderId}, {"itemId", order.itemId}});
  return orders;
}

void PlayerData::onPlayerEarnCurrencyFromOptInAd() {
  addCurrency(GP::HARD_CURRENCY_EARN_FOR_OPT_IN_AD);
  _record.timestampsLastWatchedAd[AdTypes::OPT_IN] = now();
  // Saved before the event goes out, so listeners find the reward already in the record.
  save();
  dispatchOnBus(GameEvent::PLAYER_JUST_EARNED_CURRENCY_FROM_OPT_IN_AD);
}

void PlayerData::onBuyExtraMoves() {
  addCurrency(-GP::HARD_CURRENCY_COST_FOR_EXTRA_MOVES);
  _record.numConsecutiveExtraMovesDeclines = 0;
  save();
  // Both events carry the same amount, and the request to add the moves goes out before the
  // success notice.
  const GameEvent::ExtraMoves moves{GP::EXTRA_MOVES_EARN_FOR_HARD_CURRENCY};
  _services.eventBus->dispatchDisplayEventWith(GameEvent::ADD_EXTRA_MOVES, moves);
  _services.eventBus->dispatchDisplayEventWith(GameEvent::BUY_EXTRA_MOVES_SUCCESS, moves);
}

void PlayerData::buyRefillLives() {
  addCurrency(-GP::HARD_CURRENCY_COST_FOR_REFILL_LIVES);
  // A time equal to now leaves no distance, so getNumLivesLeft gives MAX_LIVES.
  _record.timestampWhenLivesFull = now();
  save();
  // The notice scheduled by loseALife would otherwise still announce a refill that has already
  // happened.
  _services.notificationManager()->cancelNotificationById(INotificationManager::NOTIFICATION_LIVESAREFULL_ID);
  dispatchOnBus(GameEvent::PLAYER_JUST_REFILLED_LIVES);
}

void PlayerData::onPlayerWatchInterstitialAd() {
  _record.timestampsLastWatchedAd[AdTypes::INTERSTITIAL] = now();
  save();
}

void PlayerData::onPlayerWatchRescueLivesAd() {
  addLives(GP::EXTRA_LIVES_EARN_FOR_WATCHING_RESCUE_AD);
  dispatchOnBus(GameEvent::PLAYER_JUST_REFILLED_LIVES);
  _record.timestampsLastWatchedAd[AdTypes::RESCUE_LIVES] = now();
  // addLives has saved before the ad time was set, so this second save is what stores it.
  save();
}

bool PlayerData::canWatchOptInAd() const {
  // One level later than the other kinds.
  return _highestLevelAccessible > GP::MIN_LEVEL_NUM_BEFORE_ADS && hasCooledDown(AdTypes::OPT_IN, GP::AD_INTERVAL_OPT_IN);
}

bool PlayerData::canWatchInterstitialAd() const {
  return hasReachedAdsLevel() && hasCooledDown(AdTypes::INTERSTITIAL, GP::AD_INTERVAL_INTERSTITIAL) &&
         now() >= _record.timestampPurchasedCoins + GP::AD_INTERVAL_INTERSTITIAL_AFTER_COIN_PURCHASE;
}

bool PlayerData::canWatchRescueLivesAd() const {
  return hasReachedAdsLevel() && hasCooledDown(AdTypes::RESCUE_LIVES, GP::AD_INTERVAL_RESCUE_LIVES) &&
         getNumLivesLeft() <= 1;
}

bool PlayerData::canWatchRescueMovesAd() const {
  // This class only draws the countdown; it falls through setNumLevelsLostUntilRescueMovesAd.
  return hasReachedAdsLevel() && _numLevelsLostUntilRescueMovesAd <= 0;
}

void PlayerData::randomizeNumLevelsLostUntilRescueMovesAd() {
  // Gives 2, 3 or 4: a random value of 0.5 makes 1.5, floored to 1, so 3.
  _numLevelsLostUntilRescueMovesAd = 2 + static_cast<int>(std::floor(_services.random() * 3));
}

double PlayerData::getTimestampLastWatchedAd(int adType) const {
  if (adType < 0 || adType >= NUM_AD_TYPES) return 0;
  return _record.timestampsLastWatchedAd[adType];
}

bool PlayerData::isHardModeZoneUnlocked(int zone) const {
  if (zone < 0 || zone >= GP::NUM_ZONES) return false;
  return _highestLevelAccessible >= GP::LEVEL_ZONES[zone];
}

void PlayerData::setShouldAutoLogInToGameServices(bool value) {
  _record.shouldAutoLogInToGameServices = value;
  save();
}

bool PlayerData::hasReachedAdsLevel() const { return _highestLevelAccessible >= GP::MIN_LEVEL_NUM_BEFORE_ADS; }

// Ready from the exact end of the interval: a stamp of 1000 and an interval of 500 allow the ad at
// 1500. adType indexes the array directly, so it must be a valid slot.
bool PlayerData::hasCooledDown(int adType, double interval) const {
  return now() >= _record.timestampsLastWatchedAd[adType] + interval;
}

// Adds in double, so the sum cannot overflow int before toInt32 converts it; a negative amount
// spends coins. Saving is left to the caller.
void PlayerData::addCurrency(int amount) { setNumCurrency(platform::number::toInt32(static_cast<double>(_record.numCurrency) + amount)); }

void PlayerData::dispatchOnBus(const char* type) { _services.eventBus->dispatchDisplayEventWith(type); }

}  // namespace pelloria
