#pragma once

#include <memory>
#include <string>

#include "core/panels/BasePopup.h"
#include "platform/events/OwnedListener.h"

namespace pelloria {

class QorTextField;

// The people who made the game and a way to the maker's other games in the platform's store,
// which leaves the popup open. Each opening counts for the achievement rules.
class CreditsPopup : public BasePopup {
 public:
  static constexpr const char* HEADER = "The Pelloria Team";
  static constexpr const char* MORE_GAMES = "Play more games by Quorvia";
  static constexpr const char* LETS_GO = "Let's go";

  // The names, separated by commas, and the thanks.
  static const std::string& creditsText();

  using BasePopup::BasePopup;

  void destroy() override;

  const std::shared_ptr<QorTextField>& credits() const { return _credits; }
  const std::shared_ptr<platform::Button>& moreGamesButton() const { return _moreGamesButton; }

 protected:
  void buildElements() override;

 private:
  void onMoreGames(platform::Event& event);

  std::shared_ptr<QorTextField> _credits;
  std::shared_ptr<platform::Button> _moreGamesButton;
  platform::Listener _onMoreGames;
};

}  // namespace pelloria
