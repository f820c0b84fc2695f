#pragma once

namespace pelloria {

// The order in which a multi-sound's members play. Any other text keeps the stored order.
struct PlayBehavior {
  static constexpr const char* SHUFFLE = "shuffle";
  static constexpr const char* SEQUENCE = "sequence";
  static constexpr const char* RANDOM = "random";
  static constexpr const char* NONE = "none";
};

}  // namespace pelloria
