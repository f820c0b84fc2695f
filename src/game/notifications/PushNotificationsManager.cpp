/*
 * Holds the push ids shared by the whole process, starts the push service with them and turns
 * milestone events from the bus into player tags. configure() has to run before the constructor
 * for its ids to reach the service, since init() is called from there when notifications are
 * available. The flag _setUp records that listeners were added, and destroy() relies on it.
 */
#include "game/notifications/PushNotificationsManager.h"

#include "core/app/IApplicationContext.h"
#include "core/data/GameSettings.h"
#include "core/eventbus/IQorEventBus.h"
#include "events/PushNotificationEvent.h"
#include "platform/sdk/PushService.h"

namespace pelloria {

namespace {

struct PushIds {
  std::string appId = PushNotificationsManager::DEFAULT_APP_ID;
  std::string senderId = PushNotificationsManager::DEFAULT_SENDER_ID;
};

// Built on the first call with the default ids, then the same object for each later caller.
PushIds& pushIds() {
  static PushIds ids;
  return ids;
}

constexpr const char* MILESTONES[] = {PushNotificationEvent::ON_PLAYER_COMPLETE_LEVEL,
                                      PushNotificationEvent::ON_PLAYER_PURCHASE};

}  // namespace

void PushNotificationsManager::configure(const GameSettings& settings) {
  // Each id is tested on its own, so a malformed sender id falls back to its default while a valid
  // app id is still taken.
  pushIds() = {settings.get(SETTING_APP_ID, DEFAULT_APP_ID, SettingForms::isUuid),
               settings.get(SETTING_SENDER_ID, DEFAULT_SENDER_ID,
                            SettingForms::exactly(SENDER_ID_DIGITS, SettingForms::isDecimalDigit))};
}

const std::string& PushNotificationsManager::ONESIGNAL_APP_ID() { return pushIds().appId; }

const std::string& PushNotificationsManager::GCM_PROJECT_NUMBER() { return pushIds().senderId; }

platform::json::Value PushNotificationsManager::tagsOf(const platform::Event& event) {
  // The pointer form of any_cast gives null for another type, so the tags follow from the type of
  // the data and not from the event's name.
  if (const auto* level = std::any_cast<PushNotificationEvent::LevelCompleted>(&event.data()))
    return {{"level", level->level}};
  if (const auto* purchase = std::any_cast<PushNotificationEvent::Purchase>(&event.data()))
    return {{"numPurchases", purchase->numPurchases},
            {"amountSpent", purchase->amountSpent},
            {"lastPurchaseDate", purchase->lastPurchaseDate}};
  return platform::json::Value::object();
}

PushNotificationsManager::PushNotificationsManager(const std::shared_ptr<IApplicationContext>& context,
                                                   std::shared_ptr<platform::PushService> service)
    : _context(context),
      _eventBus(context ? context->getRealization<IQorEventBus>() : nullptr),
      _service(service ? std::move(service) : platform::PushService::installed()) {
  // When this returns early, _setUp stays false and destroy() has no listeners to remove.
  if (!_service || !_service->isSupported() || !_service->areNotificationsAvailable()) return;
  setupOneSignal();
}

void PushNotificationsManager::setupOneSignal() {
  // A repeated call would otherwise run init() again and add the listeners a second time.
  if (_setUp || !_service) return;
  _setUp = true;
  _service->init(ONESIGNAL_APP_ID(), GCM_PROJECT_NUMBER(), true);
  for (const char* notice : platform::PushService::NOTICES) _service->addEventListener(notice, _onServiceNotice);
  // Without a bus the service is still started, but no milestone is heard.
  if (!_eventBus) return;
  for (const char* milestone : MILESTONES) _eventBus->addDisplayEventListener(milestone, _onMilestone);
}

void PushNotificationsManager::onMilestone(platform::Event& event) {
  if (_service) _service->setTags(tagsOf(event));
}

void PushNotificationsManager::destroy() {
  // _setUp is set only after the service was found present, so the pointer needs no test of its
  // own here.
  if (_setUp) {
    for (const char* notice : platform::PushService::NOTICES) _service->removeEventListener(notice, _onServiceNotice);
    if (_eventBus)
      for (const char* milestone : MILESTONES) _eventBus->removeDisplayEventListener(milestone, _onMilestone);
  }
  _setUp = false;
  _eventBus.reset();
  _context.reset();
}

}  // namespace pelloria
