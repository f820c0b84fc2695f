#pragma once

#include "platform/events/EventDispatcher.h"

namespace pelloria {

// The Supersonic network: interstitials and rewarded videos. Status reports are events on the
// provider.
class ISupersonicAdsProvider : public platform::EventDispatcher {
 public:
  static constexpr const char* NAME = "com.quorvia.core.ads::ISupersonicAdsProvider";
};

}  // namespace pelloria
