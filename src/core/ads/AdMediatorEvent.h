#pragma once

#include "core/ads/AdNetworkEvent.h"

namespace pelloria {

// An ad's result, re-sent by the ad mediator on the bus's native channel. The message is the
// network's text that caused it; no listener reads it.
class AdMediatorEvent : public AdNetworkEvent {
 public:
  static constexpr const char* EVENT_REWARD_CONFIRM = "AdMediatorEvent.RewardConfirmed";
  static constexpr const char* EVENT_AD_STARTED = "AdMediatorEvent.AdStarted";
  static constexpr const char* EVENT_AD_CLICKED = "AdMediatorEvent.AdClicked";
  static constexpr const char* EVENT_AD_FAILED = "AdMediatorEvent.AdFailed";
  static constexpr const char* EVENT_AD_STOPPED = "AdMediatorEvent.AdStopped";
  static constexpr const char* EVENT_READY = "AdMediatorEvent.Ready";

  using AdNetworkEvent::AdNetworkEvent;
};

}  // namespace pelloria
