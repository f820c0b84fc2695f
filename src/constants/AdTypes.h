#pragma once

namespace pelloria {

// Slots of the player record's last-watched time stamps, one per kind of ad. The ad mediator
// names its own ad kinds with texts; these numbers are only the record's.
class AdTypes {
 public:
  static constexpr int OPT_IN = 0;
  static constexpr int INTERSTITIAL = 1;
  static constexpr int RESCUE_LIVES = 2;
  static constexpr int RESCUE_MOVES = 3;
};

}  // namespace pelloria
