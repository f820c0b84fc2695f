#pragma once

#include "platform/events/EventDispatcher.h"

namespace pelloria {

// What the screens ask of the achievements: the player's sign-in to the game service and the
// service's own achievement list. It sends GAME_SERVICE_STATUS_UPDATED when the sign-in changes.
// The game layer provides the realization; the locator hands it out.
class IAchievementManager : public platform::EventDispatcher {
 public:
  virtual void showAchievements() = 0;
  virtual bool isSignedIn() const = 0;
  virtual void signIn() = 0;
  virtual void signOut() = 0;
  // After a return to the foreground: the sign-in may have changed meanwhile.
  virtual void reactivate() = 0;
  virtual void destroy() = 0;
};

}  // namespace pelloria
