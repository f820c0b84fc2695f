#pragma once

#include <optional>
#include <string>

#include "core/ads/AdNetworkEvent.h"

namespace pelloria {

// A MediaBrix callback, dispatched on the provider. The message is the callback's text (the
// zone, for a ready ad); the ad type is the provider's one slot, the latest request's.
class MediabrixAdEvent : public AdNetworkEvent {
 public:
  static constexpr const char* EVENT_AD_FAILED = "event.mediabrix.ad.failed";
  static constexpr const char* EVENT_AD_STARTED = "event.mediabrix.ad.started";
  static constexpr const char* EVENT_AD_STOPPED = "event.mediabrix.ad.stopped";
  static constexpr const char* EVENT_AD_REWARD_CONFIRM = "event.mediabrix.reward.confirm";
  static constexpr const char* EVENT_AD_READY = "event.mediabrix.ad.ready";

  MediabrixAdEvent(std::string type, std::optional<std::string> adType, std::optional<std::string> message = std::nullopt,
                   bool bubbles = false, bool cancelable = false)
      : AdNetworkEvent(std::move(type), std::move(message), bubbles, cancelable), _adType(std::move(adType)) {}

  const std::optional<std::string>& adType() const { return _adType; }

 private:
  std::optional<std::string> _adType;
};

}  // namespace pelloria
