#pragma once

namespace pelloria {

// Scheduling and cancelling the game's local notifications.
class INotificationManager {
 public:
  static constexpr int NOTIFICATION_LIVESAREFULL_ID = 5560;
  static constexpr int NOTIFICATION_PLEASECOMEBACK_2DAY_ID = 5561;
  static constexpr int NOTIFICATION_PLEASECOMEBACK_7DAY_ID = 5562;
  static constexpr int TIME_FOR_2DAY_NOTIFICATION = 2 * 24 * 60 * 60;  // seconds
  static constexpr int TIME_FOR_7DAY_NOTIFICATION = 7 * 24 * 60 * 60;

  virtual ~INotificationManager() = default;
  virtual void initialize() = 0;
  virtual void cancelNotificationById(double id) = 0;
  // The level is the player's highest accessible level, -1 when none is given.
  virtual void schedulePleaseComeBackNotifications(double level = -1) = 0;
  virtual void scheduleLivesAreFullNotification(double seconds) = 0;
};

}  // namespace pelloria
