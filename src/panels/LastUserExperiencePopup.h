#pragma once

#include <memory>

#include "core/panels/BasePopup.h"
#include "platform/events/Listener.h"

namespace pelloria {

// The thanks shown once after the last level: a way to rate the game in the platform's store
// and one to the maker's other games, neither of which closes it.
class LastUserExperiencePopup : public BasePopup {
 public:
  static constexpr const char* HEADER = "Thank you for playing!";
  static constexpr const char* THANKS =
      "You've completed all the levels, but we hope to have more soon. In the meantime, have you earned a hat on "
      "every level yet?\n\nShow support by leaving a positive review and spreading the word about this game.";
  static constexpr const char* RATE = "5 stars!";
  static constexpr const char* OTHER_GAMES = "Or check out one of our other great games.";
  static constexpr const char* LETS_GO = "Let's go";

  using BasePopup::BasePopup;

  void destroy() override;

  const std::shared_ptr<platform::Button>& rateButton() const { return _rateButton; }
  const std::shared_ptr<platform::Button>& moreGamesButton() const { return _moreGamesButton; }

 protected:
  void buildElements() override;

 private:
  std::shared_ptr<platform::Button> _rateButton;
  std::shared_ptr<platform::Button> _moreGamesButton;
  platform::Listener _onRate;
  platform::Listener _onMoreGames;
};

}  // namespace pelloria
