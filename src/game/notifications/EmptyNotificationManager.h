#pragma once

#include "core/INotificationManager.h"

namespace pelloria {

// The null notification manager, kept where the device has no local notifications.
class EmptyNotificationManager : public INotificationManager {
 public:
  void initialize() override {}
  void cancelNotificationById(double id) override {}
  void schedulePleaseComeBackNotifications(double level = -1) override {}
  void scheduleLivesAreFullNotification(double seconds) override {}
};

}  // namespace pelloria
