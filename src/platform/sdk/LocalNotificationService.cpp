/*
 * Keeps scheduled notifications in memory and in a local store, and passes them to one receiver
 * when their time comes. create() loads the stored ones, sets aside those already due, and starts
 * an interval that checks for the rest. Notifications that fell due before create() reach the
 * receiver as Resumed, later ones as Received. Both paths take due entries through takeDue(),
 * which removes them before anything is delivered.
 */
#include "platform/sdk/LocalNotificationService.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "platform/events/PlatformLog.h"
#include "platform/sdk/SandboxSettings.h"
#include "platform/sdk/SdkStore.h"
#include "platform/store/ILocalStore.h"
#include "platform/store/SqliteLocalStoreProvider.h"

namespace pelloria::platform {

namespace {

constexpr const char* KEY_BADGE = "badge";
constexpr std::string_view PENDING_PREFIX = "pending/";
constexpr const char* STATE = "Notifications";

std::shared_ptr<LocalNotificationService>& installedService() {
  static std::shared_ptr<LocalNotificationService> service;
  return service;
}

std::string pendingKey(int id) { return std::string(PENDING_PREFIX) + std::to_string(id); }

// The key must already start with the prefix, which is cut off unchecked. The whole remainder has
// to be a number that fits an int: "pending/12" gives 12, while "pending/12x" and "pending/" give
// nothing.
std::optional<int> idOfKey(std::string_view key) {
  key.remove_prefix(PENDING_PREFIX.size());
  int id = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
  if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
  return id;
}

// The id is not part of the record; it lives in the key, and fromJson() gets it from there.
json::Value toJson(const LocalNotificationService::Notification& notification) {
  return {{"fireAtMs", notification.fireAtMs},
          {"title", notification.title},
          {"body", notification.body},
          {"text", notification.text},
          {"data", notification.data}};
}

// A stored record as this build writes it, else nothing.
std::optional<LocalNotificationService::Notification> fromJson(int id, const std::optional<LocalValue>& stored) {
  const auto* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
  if (!text) return std::nullopt;
  const json::ParseResult parsed = json::parse(*text);
  if (!parsed.ok() || !parsed.value->is_object()) return std::nullopt;
  const json::Value& record = *parsed.value;
  const auto member = [&record](const char* name) { return record.find(name); };
  const auto fireAt = member("fireAtMs");
  // The time must be stored as an integer; a record with 1.5 is rejected as a whole, as is one
  // with a missing or mistyped field.
  if (fireAt == record.end() || !fireAt->is_number_integer()) return std::nullopt;
  LocalNotificationService::Notification notification;
  notification.id = id;
  notification.fireAtMs = fireAt->get<std::int64_t>();
  for (auto [name, field] : {std::pair{"title", &notification.title}, std::pair{"body", &notification.body},
                             std::pair{"text", &notification.text}}) {
    const auto found = member(name);
    if (found == record.end() || !found->is_string()) return std::nullopt;
    *field = found->get<std::string>();
  }
  const auto data = member("data");
  if (data == record.end() || !data->is_object()) return std::nullopt;
  notification.data = *data;
  return notification;
}

}  // namespace

std::shared_ptr<LocalNotificationService> LocalNotificationService::installed() { return installedService(); }

void LocalNotificationService::install(std::shared_ptr<LocalNotificationService> service) {
  installedService() = std::move(service);
}

LocalNotificationService::LocalNotificationService(std::shared_ptr<IRuntime> runtime,
                                                   std::optional<std::filesystem::path> dataFolder)
    : _runtime(std::move(runtime)), _dataFolder(std::move(dataFolder)) {}

LocalNotificationService::~LocalNotificationService() = default;

void LocalNotificationService::setScript(Script script) { _script = script; }

// A script that is already set wins over the sandbox's settings. Otherwise they are read once and
// kept, so later changes to them go unnoticed.
void LocalNotificationService::readSandbox() {
  if (_script) return;
  if (!_dataFolder) _dataFolder = SqliteLocalStoreProvider::defaultFolder();
  _script = Script{SandboxSettings::load(*_dataFolder).notificationsSupported()};
}

bool LocalNotificationService::isSupported() {
  readSandbox();
  return _script->supported;
}

// A second call does nothing while an instance exists. The due entries are taken before the
// interval starts, or deliverDue() would report them as Received.
void LocalNotificationService::create() {
  if (_instance || !isSupported()) return;
  _calls.emplace_back("create");
  _instance = std::make_shared<const char>();
  openStore();
  for (Notification& due : takeDue()) {
    PlatformLog::report(std::string(LOG_DUE_WHILE_CLOSED) + " " + std::to_string(due.id) + " " + due.title);
    _dueWhileClosed.push_back(std::move(due.data));
  }
  handOverLater();
  if (const auto runtime = _runtime.lock())
    runtime->setInterval(CHECK_INTERVAL_MS, [this] { deliverDue(); }, _instance);
}

void LocalNotificationService::openStore() {
  if (!_dataFolder) _dataFolder = SqliteLocalStoreProvider::defaultFolder();
  _store = SdkStore::open(*_dataFolder, STORE_NAME, STATE);
  if (!_store) return;
  if (const auto badge = _store->get(KEY_BADGE); badge && std::holds_alternative<std::int64_t>(*badge))
    _badge = static_cast<int>(std::get<std::int64_t>(*badge));
  loadPending();
}

// Keys outside the prefix, such as the badge, are ignored. A record that cannot be read is logged
// and left in the store.
void LocalNotificationService::loadPending() {
  for (const std::string& key : _store->keys()) {
    if (!key.starts_with(PENDING_PREFIX)) continue;
    const auto id = idOfKey(key);
    auto notification = id ? fromJson(*id, _store->get(key)) : std::nullopt;
    if (notification) {
      _pending[*id] = std::move(*notification);
    } else {
      PlatformLog::report(std::string(LOG_RECORD_SKIPPED) + " " + key);
    }
  }
}

// Writes without flushing, as forget() does too; the callers flush once after their last change.
void LocalNotificationService::save(const Notification& notification) {
  if (!_store) return;
  _store->set(pendingKey(notification.id), json::stringify(toJson(notification)));
}

void LocalNotificationService::forget(int id) {
  _pending.erase(id);
  if (_store) _store->remove(pendingKey(id));
}

void LocalNotificationService::flush() { SdkStore::flush(_store, STATE); }

// Removes and returns everything whose time has come, earliest first; equal times keep the order
// in which _pending lists them. If the runtime is gone, the time counts as 0.
std::vector<LocalNotificationService::Notification> LocalNotificationService::takeDue() {
  const auto runtime = _runtime.lock();
  const std::int64_t now = runtime ? runtime->wallClockMs() : 0;
  std::vector<Notification> due;
  for (const auto& [id, notification] : _pending)
    if (notification.fireAtMs <= now) due.push_back(notification);
  std::stable_sort(due.begin(), due.end(),
                   [](const Notification& a, const Notification& b) { return a.fireAtMs < b.fireAtMs; });
  // Done after the walk, since erasing while looping over _pending would break the iteration.
  // Being removed before delivery, an entry that the receiver schedules again under the same id is
  // not lost.
  for (const Notification& notification : due) forget(notification.id);
  if (!due.empty()) flush();
  return due;
}

void LocalNotificationService::deliverDue() {
  for (const Notification& due : takeDue()) {
    PlatformLog::report(std::string(LOG_RECEIVED) + " " + std::to_string(due.id) + " " + due.title);
    // The entry has already left the store, so without a receiver it is logged and not delivered
    // later.
    if (!_receiver || _receiverOwner.gone()) continue;
    const auto owner = _receiverOwner.hold();
    const Receiver receiver = _receiver;  // it may listen anew
    receiver(Notice::Received, due.data);
  }
}

// Called by both create() and listen(), so the order of the two does not matter: whichever
// completes the pair of waiting data and receiver starts the timer.
void LocalNotificationService::handOverLater() {
  const auto runtime = _runtime.lock();
  if (!runtime || !_receiver || _dueWhileClosed.empty()) return;
  runtime->setTimeout(0, [this] {
    // The conditions are checked anew in each round, because a receiver may replace itself. If it
    // goes away midway, the rest waits for the next listen(). A second timer finds the queue empty
    // and does nothing.
    while (!_dueWhileClosed.empty() && _receiver && !_receiverOwner.gone()) {
      const json::Value data = std::move(_dueWhileClosed.front());
      _dueWhileClosed.pop_front();
      const auto owner = _receiverOwner.hold();
      const Receiver receiver = _receiver;
      receiver(Notice::Resumed, data);
    }
  }, _instance);
}

void LocalNotificationService::registerForNotifications() {
  if (!_instance) return;
  _calls.emplace_back("register");
  _registered = true;
}

void LocalNotificationService::setBadgeNumber(int number) {
  if (!_instance) return;
  _calls.push_back("badge " + std::to_string(number));
  _badge = number;
  if (!_store) return;
  _store->set(KEY_BADGE, static_cast<std::int64_t>(number));
  flush();
}

// Scheduling an id again replaces its pending entry, in memory and in the store.
void LocalNotificationService::schedule(int id, double secondsFromNow, std::string title, std::string body,
                                        std::string text, json::Value data) {
  if (!_instance) return;
  _calls.push_back("schedule " + std::to_string(id));
  const auto runtime = _runtime.lock();
  // Negative, infinite and NaN delays become 0, so the notification is due at the next check: 2.5
  // seconds gives 2500 ms, -3 gives 0.
  const double delayMs = std::isfinite(secondsFromNow) ? std::max(0.0, secondsFromNow) * 1000 : 0;
  Notification notification{id, (runtime ? runtime->wallClockMs() : 0) + std::llround(delayMs), std::move(title),
                            std::move(body), std::move(text), std::move(data)};
  // Must come before the move into _pending, which empties the local record.
  save(notification);
  _pending[id] = std::move(notification);
  flush();
}

void LocalNotificationService::cancel(int id) {
  if (!_instance) return;
  _calls.push_back("cancel " + std::to_string(id));
  // An unknown id is recorded as a call but causes no write to the store.
  if (!_pending.contains(id)) return;
  forget(id);
  flush();
}

void LocalNotificationService::listen(Receiver receiver, std::weak_ptr<const void> owner) {
  _receiver = std::move(receiver);
  _receiverOwner = WeakOwner(std::move(owner));
  handOverLater();
}

}  // namespace pelloria::platform
