#pragma once

#include "platform/events/EventDispatcher.h"

namespace pelloria {

// The MediaBrix network: ads in named zones. Its callbacks are events on the provider.
class IMediabrixProvider : public platform::EventDispatcher {
 public:
  static constexpr const char* NAME = "com.quorvia.core.ads::IMediabrixProvider";
};

}  // namespace pelloria
