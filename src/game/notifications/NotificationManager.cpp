/*
 * Schedules and cancels local notifications under fixed ids, cancelling the old one before setting
 * a new one. schedule() puts the id into the notification's extra data, and onNotification() reads
 * it back from there to decide what to cancel and whether to renew the come-back pair. Arriving
 * notices are heard only after initialize().
 */
#include "game/notifications/NotificationManager.h"

#include <cmath>
#include <limits>

#include "core/Logger.h"
#include "core/common/DataUtility.h"
#include "core/common/RandomSource.h"
#include "platform/sdk/LocalNotificationService.h"

namespace pelloria {

namespace {

// The level line names a level this many ahead: 3 to 7, each equally likely.
constexpr double LEAD_MIN = 3;
// With a draw below 1 the sum stays under 8: 0.99 gives floor(3 + 4.95) = 7.
constexpr double LEAD_SPAN = 5;
constexpr double MAX_LEVEL_FOR_LINE = 100;

}  // namespace

// The random source is held by reference and must outlive the manager.
NotificationManager::NotificationManager(std::shared_ptr<platform::LocalNotificationService> service, RandomSource& random)
    : _service(std::move(service)), _random(random) {}

NotificationManager::NotificationManager(std::shared_ptr<platform::LocalNotificationService> service)
    : NotificationManager(std::move(service), RandomSource::standard()) {}

bool NotificationManager::supported() const { return _service && _service->isSupported(); }

void NotificationManager::initialize() {
  if (!supported()) return;
  _service->registerForNotifications();
  _service->setBadgeNumber(0);
  _service->listen([this](platform::LocalNotificationService::Notice, const platform::json::Value& data) {
    onNotification(data);
  }, _token);
}

void NotificationManager::onNotification(const platform::json::Value& data) {
  const auto id = notificationId(data);
  if (!id) {
    Logger::log(LOG_NO_ID);
    return;
  }
  if (supported()) _service->setBadgeNumber(0);
  cancelNotificationById(*id);
  // Renewed without a level, so the default of -1 applies and the level line is not among the
  // candidates.
  if (*id == NOTIFICATION_PLEASECOMEBACK_2DAY_ID || *id == NOTIFICATION_PLEASECOMEBACK_7DAY_ID)
    schedulePleaseComeBackNotifications();
}

std::optional<int> NotificationManager::notificationId(const platform::json::Value& data) {
  const auto found = data.is_object() ? data.find("id") : data.end();
  if (found == data.end() || !found->is_number()) return std::nullopt;
  const double id = found->get<double>();
  // A fraction such as 3.5 fails the floor test, and so does NaN, which equals nothing. The limits
  // are tested before the cast because converting an out-of-range double to int is undefined.
  if (id != std::floor(id) || id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(id);
}

void NotificationManager::cancelNotificationById(double id) {
  if (!supported()) return;
  _service->setBadgeNumber(0);
  _service->cancel(static_cast<int>(id));
}

std::vector<std::string> NotificationManager::comeBackBodies(double level, RandomSource& random) {
  std::vector<std::string> bodies;
  if (level > 0 && level < MAX_LEVEL_FOR_LINE) {
    // Level 12 with a draw of 0.5 gives 12 + floor(5.5) = 17.
    const auto ahead = static_cast<long long>(level + std::floor(LEAD_MIN + random.next() * LEAD_SPAN));
    bodies.push_back(LEVEL_LINE + std::to_string(ahead));
  }
  bodies.insert(bodies.end(), std::begin(FIXED_BODIES), std::end(FIXED_BODIES));
  return bodies;
}

void NotificationManager::schedulePleaseComeBackNotifications(double level) {
  if (!supported()) return;
  // Both are cancelled first, so repeated calls push the reminders further away and do not pile
  // them up.
  _service->cancel(NOTIFICATION_PLEASECOMEBACK_2DAY_ID);
  _service->cancel(NOTIFICATION_PLEASECOMEBACK_7DAY_ID);
  schedule(NOTIFICATION_PLEASECOMEBACK_2DAY_ID, TIME_FOR_2DAY_NOTIFICATION, COME_BACK_2DAY_TITLE, COME_BACK_2DAY_BODY);
  // Four candidates for a level inside the range, three otherwise. The lead is drawn before the
  // body is picked, even when the level line is not chosen.
  const auto body = DataUtility::getRandomElement(comeBackBodies(level, _random), _random);
  schedule(NOTIFICATION_PLEASECOMEBACK_7DAY_ID, TIME_FOR_7DAY_NOTIFICATION, COME_BACK_7DAY_TITLE, body.value_or(""));
}

void NotificationManager::scheduleLivesAreFullNotification(double seconds) {
  if (!supported()) return;
  cancelNotificationById(NOTIFICATION_LIVESAREFULL_ID);
  schedule(NOTIFICATION_LIVESAREFULL_ID, seconds, LIVES_FULL_TITLE, LIVES_FULL_BODY);
}

void NotificationManager::schedule(int id, double seconds, const char* title, const std::string& body) {
  _service->schedule(id, seconds, title, body, "", platform::json::Value{{"id", id}});
}

}  // namespace pelloria
