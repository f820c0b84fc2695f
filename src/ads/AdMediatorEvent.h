#pragma once

#include <optional>
#include <string>

#include "platform/events/Event.h"

namespace pelloria {

// An ad's result, re-sent by the ad mediator on the bus's native channel. The message is the
// network's text that caused it; no listener reads it.
class AdMediatorEvent : public platform::Event {
 public:
  static constexpr const char* EVENT_REWARD_CONFIRM = "AdMediatorEvent.RewardConfirmed";
  static constexpr const char* EVENT_AD_STARTED = "AdMediatorEvent.AdStarted";
  static constexpr const char* EVENT_AD_CLICKED = "AdMediatorEvent.AdClicked";
  static constexpr const char* EVENT_AD_FAILED = "AdMediatorEvent.AdFailed";
  static constexpr const char* EVENT_AD_STOPPED = "AdMediatorEvent.AdStopped";
  static constexpr const char* EVENT_READY = "AdMediatorEvent.Ready";

  explicit AdMediatorEvent(std::string type, std::optional<std::string> message = std::nullopt, bool bubbles = false,
                           bool cancelable = false)
      : platform::Event(std::move(type), bubbles, cancelable), _message(std::move(message)) {}

  const std::optional<std::string>& message() const { return _message; }

 private:
  std::optional<std::string> _message;
};

}  // namespace pelloria
