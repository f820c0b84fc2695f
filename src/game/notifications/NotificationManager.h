#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/INotificationManager.h"
#include "platform/events/OwnerToken.h"
#include "platform/json/Json.h"

namespace pelloria {

class RandomSource;

namespace platform {
class LocalNotificationService;
}

// The game's three local notifications over the device's service: lives full, and the two
// come-back reminders that every level start pushes 2 and 7 days away. Every operation asks
// the service whether it is supported first. A notification that arrives (in front, or by
// tapping it) clears the badge and is cancelled; a come-back reminder brings both back afresh.
class NotificationManager : public INotificationManager {
 public:
  static constexpr const char* LIVES_FULL_TITLE = "Ready?";
  static constexpr const char* LIVES_FULL_BODY = "Your lives are refilled! Time to play more Pelloria";
  static constexpr const char* COME_BACK_2DAY_TITLE = "Merge back into action!";
  static constexpr const char* COME_BACK_2DAY_BODY = "Play some Pelloria!";
  static constexpr const char* COME_BACK_7DAY_TITLE = "Don't miss out";
  static constexpr const char* LEVEL_LINE = "Don't miss out! 80 percent of players like you have already reached level ";
  static constexpr const char* FIXED_BODIES[] = {
      "It's been ages since your last merge. Come on back. You know you wanna!",
      "You look like you could use a kerfuffle. Come play Pelloria!",
      "Did you know Pelloria can improve your mental acuity? Probably."};
  static constexpr const char* LOG_NO_ID = "Notification without a numeric id ignored";

  // The random source draws the level line's lead and the 7-day body.
  explicit NotificationManager(std::shared_ptr<platform::LocalNotificationService> service, RandomSource& random);
  explicit NotificationManager(std::shared_ptr<platform::LocalNotificationService> service);

  void initialize() override;
  void cancelNotificationById(double id) override;
  void schedulePleaseComeBackNotifications(double level = -1) override;
  void scheduleLivesAreFullNotification(double seconds) override;

  // The 7-day reminder's candidate bodies: the level line (a level 3 to 7 ahead) only for
  // 0 < level < 100, then the fixed ones.
  static std::vector<std::string> comeBackBodies(double level, RandomSource& random);
  // The notification's id from its extra data: a whole number, else nothing.
  static std::optional<int> notificationId(const platform::json::Value& data);

 private:
  bool supported() const;
  void schedule(int id, double seconds, const char* title, const std::string& body);
  void onNotification(const platform::json::Value& data);

  std::shared_ptr<platform::LocalNotificationService> _service;
  RandomSource& _random;
  platform::OwnerToken _token;  // the owner of the service's notices
};

}  // namespace pelloria
