#pragma once

#include <memory>
#include <string>

#include "platform/events/Listener.h"
#include "platform/json/Json.h"

namespace pelloria {

class GameSettings;
class IApplicationContext;
class IQorEventBus;

namespace platform {
class Event;
class PushService;
}  // namespace platform

// Registers the device with the push service and tags the player at two milestones (a newly
// reached level, a coin-pack purchase) so that push campaigns can find them. Where the device
// has no push service, or its notifications are off, it does nothing at all.
class PushNotificationsManager {
 public:
  static constexpr const char* SETTING_APP_ID = "push.appId";
  static constexpr const char* SETTING_SENDER_ID = "push.senderId";
  static constexpr const char* DEFAULT_APP_ID = "9c1d7e40-4b2a-4e63-a18f-60b2e97c3d15";
  static constexpr const char* DEFAULT_SENDER_ID = "480315059431";
  static constexpr std::size_t SENDER_ID_DIGITS = 12;

  // The push ids of the build: a lower-case GUID and a 12-digit sender number. A value of
  // another form keeps the default; neither is ever logged.
  static void configure(const GameSettings& settings);
  static const std::string& ONESIGNAL_APP_ID();
  static const std::string& GCM_PROJECT_NUMBER();

  // The milestone event's data as the push service's tags, by the tag keys; an empty object
  // for any other event.
  static platform::json::Value tagsOf(const platform::Event& event);

  // Without a service, the device's own.
  explicit PushNotificationsManager(const std::shared_ptr<IApplicationContext>& context,
                                    std::shared_ptr<platform::PushService> service = nullptr);

  void setupOneSignal();
  // Removes what the setup added and lets go of the context and the bus.
  void destroy();

 private:
  void onMilestone(platform::Event& event);

  std::weak_ptr<IApplicationContext> _context;
  std::shared_ptr<IQorEventBus> _eventBus;
  std::shared_ptr<platform::PushService> _service;
  bool _setUp = false;
  // The service's notices need no answer from the game.
  platform::Listener _onServiceNotice = platform::makeListener([](platform::Event&) {});
  platform::Listener _onMilestone = platform::makeListener([this](platform::Event& event) { onMilestone(event); });
};

}  // namespace pelloria
