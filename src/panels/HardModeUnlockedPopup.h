/*
 * Declares a popup that only informs: the texts are constants of the class, construction is
 * inherited from BasePopup, and filling the panel is the one step it overrides.
 */
#pragma once

#include "core/panels/BasePopup.h"

namespace pelloria {

// Explains hat mode; its one button closes it.
class HardModeUnlockedPopup : public BasePopup {
 public:
  static constexpr const char* HEADER = "Congratulations!";
  static constexpr const char* EXPLANATION =
      "You've just unlocked\nHAT MODE!\nAfter you've completed a level once, you can replay it under TIGHTER "
      "CONSTRAINTS to earn that level a hat! Try to earn all the hats!";
  static constexpr const char* HUZZAH = "Huzzah!";

  using BasePopup::BasePopup;

 protected:
  void buildElements() override;
};

}  // namespace pelloria
