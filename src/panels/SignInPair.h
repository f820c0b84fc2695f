#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/events/Listener.h"
#include "platform/events/OwnerToken.h"

namespace pelloria {

class IAchievementManager;
class IAnalyticManager;
class IGameServicesProvider;
class IQorEventBus;
class ISoundManager;
namespace platform {
class Button;
}

// The game-service sign-in and sign-out buttons at one spot, the sign-out one showing exactly
// while the player is signed in. A sign-in press asks once: the button takes no touches until
// the next refresh, which follows every answer. A failed sign-in with a text worth showing
// opens the error popup.
class SignInPair {
 public:
  static constexpr const char* CONFIGURATION_PROBLEM = "The application is incorrectly configured.";
  static constexpr const char* CONFIGURATION_PROBLEM_TEXT =
      "There was a problem with your sign in. Please make sure you're connected to the internet and try again "
      "later.";
  static constexpr const char* SILENT_PROBLEM = "There was a problem with sign in.";

  struct Services {
    std::shared_ptr<IAchievementManager> achievements;
    std::shared_ptr<IGameServicesProvider> provider;  // may be absent
    std::shared_ptr<IQorEventBus> eventBus;
    std::shared_ptr<IAnalyticManager> analytics;
    std::shared_ptr<ISoundManager> sounds;
  };

  SignInPair(std::shared_ptr<platform::Button> signIn, std::shared_ptr<platform::Button> signOut, Services services);

  // What the error popup shows for a failure's message; none when nothing is worth showing
  // (no text, a text of nothing but the failure's prefix, or the platform's own silent case).
  static std::optional<std::string> failureText(std::string message);

  void refresh();
  void destroy();

  const std::shared_ptr<platform::Button>& signInButton() const { return _signIn; }
  const std::shared_ptr<platform::Button>& signOutButton() const { return _signOut; }

 private:
  void onSignIn();
  void onSignOut();
  void onAuthFailed(platform::Event& event);

  std::shared_ptr<platform::Button> _signIn;
  std::shared_ptr<platform::Button> _signOut;
  Services _services;
  platform::OwnerToken _token;
  platform::Listener _onSignIn;
  platform::Listener _onSignOut;
  platform::Listener _onRefresh;
  platform::Listener _onAuthFailed;
};

}  // namespace pelloria
