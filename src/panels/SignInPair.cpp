/*
 * Keeps a pair of buttons in step with the achievement manager's sign-in state and turns their
 * presses into calls on it. The state is not stored here: refresh() reads it anew each time.
 * Status updates and successful sign-ins lead straight to refresh(), while a failure goes through
 * onAuthFailed(), which may also request the error popup. The constructor subscribes to
 * everything, and destroy() takes the same listeners off before it releases the services.
 */
#include "panels/SignInPair.h"

#include <utility>

#include "constants/AnalyticsTags.h"
#include "core/analytic/IAnalyticManager.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/gameservice/GameServiceEvent.h"
#include "core/gameservice/IAchievementManager.h"
#include "core/gameservice/IGameServicesProvider.h"
#include "core/sounds/ISoundManager.h"
#include "events/GameFlowEvent.h"
#include "platform/display/Button.h"
#include "platform/events/OwnedListener.h"

namespace pelloria {

namespace {

constexpr const char* FAILURE_PREFIX = "Auth failed!";

// Cuts the first occurrence wherever it stands, not just at the start; a text without the part
// stays as it is.
void eraseFirst(std::string& text, std::string_view part) {
  if (const auto at = text.find(part); at != std::string::npos) text.erase(at, part.size());
}

}  // namespace

SignInPair::SignInPair(std::shared_ptr<platform::Button> signIn, std::shared_ptr<platform::Button> signOut,
                       Services services)
    : _signIn(std::move(signIn)), _signOut(std::move(signOut)), _services(std::move(services)) {
  // This class has no shared owner to refer to, so its token stands in as the listeners' owner.
  _onSignIn = platform::makeListener([this](platform::Event&) { onSignIn(); }, _token);
  _onSignOut = platform::makeListener([this](platform::Event&) { onSignOut(); }, _token);
  _onRefresh = platform::makeListener([this](platform::Event&) { refresh(); }, _token);
  _onAuthFailed = platform::makeListener([this](platform::Event& event) { onAuthFailed(event); }, _token);
  _signIn->addEventListener(platform::Event::TRIGGERED, _onSignIn);
  _signOut->addEventListener(platform::Event::TRIGGERED, _onSignOut);
  // The achievement manager is required here, while the provider may be null.
  _services.achievements->addEventListener(GameFlowEvent::GAME_SERVICE_STATUS_UPDATED, _onRefresh);
  if (const auto& provider = _services.provider) {
    provider->addEventListener(GameServiceEvent::AUTH_SUCCEEDED, _onRefresh);
    provider->addEventListener(GameServiceEvent::AUTH_FAILED, _onAuthFailed);
  }
  // Shows the right button of the two before any event has come.
  refresh();
}

// Works on its own copy: "Auth failed!*" shrinks to nothing and gives none, while "Auth
// failed!Timeout" gives "Timeout". The silent case is tested before the configuration one, so a
// message holding both shows nothing.
std::optional<std::string> SignInPair::failureText(std::string message) {
  eraseFirst(message, FAILURE_PREFIX);
  eraseFirst(message, "*");
  if (message.empty() || message.find(SILENT_PROBLEM) != std::string::npos) return std::nullopt;
  if (message.find(CONFIGURATION_PROBLEM) != std::string::npos) return CONFIGURATION_PROBLEM_TEXT;
  return message;
}

void SignInPair::refresh() {
  const bool signedIn = _services.achievements && _services.achievements->isSignedIn();
  _signOut->setVisible(signedIn);
  _signIn->setVisible(!signedIn);
  // Lifts the block set by onSignIn(), whatever the answer was.
  _signIn->setTouchable(true);
}

void SignInPair::onSignIn() {
  if (_services.sounds) _services.sounds->playSound("ButtonClick");
  // Blocked before the call, so that an answer given inside signIn() can unblock the button; the
  // other way round it would stay blocked after that answer.
  _signIn->setTouchable(false);
  _services.achievements->signIn();
}

void SignInPair::onSignOut() {
  if (_services.sounds) _services.sounds->playSound("ButtonClick");
  _services.achievements->signOut();
  refresh();
}

void SignInPair::onAuthFailed(platform::Event& event) {
  _services.analytics->pageView(AnalyticsTags::PAGE_GAME_SERVICES_AUTHORIZATION_FAILED);
  // Comes before the early return, so a silent failure also makes the button usable again.
  refresh();
  // The cast holds because this listener is registered for AUTH_FAILED alone.
  const auto text = failureText(static_cast<GameServiceEvent&>(event).message());
  if (!text) return;
  GameFlowEvent open(GameFlowEvent::OPEN_ERROR_POPUP, false,
                     GameFlowEvent::ErrorReport{AnalyticsTags::PAGE_ERROR_POPUP_GAME_SERVICES_FAILED, *text});
  _services.eventBus->dispatchDisplayEvent(open);
}

void SignInPair::destroy() {
  _signIn->removeEventListener(platform::Event::TRIGGERED, _onSignIn);
  _signOut->removeEventListener(platform::Event::TRIGGERED, _onSignOut);
  if (_services.achievements)
    _services.achievements->removeEventListener(GameFlowEvent::GAME_SERVICE_STATUS_UPDATED, _onRefresh);
  if (const auto& provider = _services.provider) {
    provider->removeEventListener(GameServiceEvent::AUTH_SUCCEEDED, _onRefresh);
    provider->removeEventListener(GameServiceEvent::AUTH_FAILED, _onAuthFailed);
  }
  // From here on refresh() finds no achievement manager and shows the pair as signed out.
  _services = {};
}

}  // namespace pelloria
