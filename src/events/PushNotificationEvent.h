#pragma once

#include <any>
#include <string>

#include "platform/events/Event.h"

namespace pelloria {

// The push milestones, on the bus's display channel; the push manager tags the player with them.
class PushNotificationEvent : public platform::Event {
 public:
  static constexpr const char* ON_PLAYER_COMPLETE_LEVEL = "PushNotificationEvent.OnPlayerCompleteLevel";
  static constexpr const char* ON_PLAYER_PURCHASE = "PushNotificationEvent.OnPlayerPurchase";

  // Data of ON_PLAYER_COMPLETE_LEVEL: the new highest accessible level.
  struct LevelCompleted {
    int level = 0;
  };
  // Data of ON_PLAYER_PURCHASE: the lifetime totals after the credit.
  struct Purchase {
    int numPurchases = 0;
    double amountSpent = 0;
    double lastPurchaseDate = 0;  // milliseconds since the epoch
  };

  explicit PushNotificationEvent(std::string type, std::any data = {})
      : platform::Event(std::move(type), false, false, std::move(data)) {}
};

}  // namespace pelloria
