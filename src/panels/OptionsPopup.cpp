/*
 * Lays out the pause popup around the middle of its back and turns presses into requests. Menu and
 * resume each play the click and then pass their own event type to send, which puts it on the bus.
 * The mute takes another path: MuteToggle handles its presses itself and sends no flow event.
 */
#include "panels/OptionsPopup.h"

#include "constants/AnalyticsTags.h"
#include "constants/FontTypes.h"
#include "core/CommonManagers.h"
#include "core/analytic/IAnalyticManager.h"
#include "core/assets/ITextureManager.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/sounds/ISoundManager.h"
#include "core/ui/QorTextField.h"
#include "events/GameFlowEvent.h"
#include "panels/MuteToggle.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

namespace pelloria {

namespace {

constexpr float BACK_WIDTH = 420;
// With the origin in the middle, the back reaches from -100 to 100. The header starts at -90 and
// is 60 high, so it ends at -30, above the button row at 30.
constexpr float BACK_HEIGHT = 200;
constexpr float BUTTON_SCALE = 0.9f;
constexpr float BUTTON_SPACING = 130;
constexpr float BUTTON_ROW_Y = 30;

}  // namespace

void OptionsPopup::buildElements() {
  BasePopup::buildElements();
  _gameContext->analyticsManager()->pageView(AnalyticsTags::PAGE_OPTIONS_POPUP);
  makeBack(_gameContext->textureManager()->getTextureInAtlas("genericPopupBack"), BACK_WIDTH, BACK_HEIGHT);
  _header = QorTextField::create(BACK_WIDTH, 60, "Paused", FontTypes::WITH_SHADOW, 42);
  _header->setTouchable(false);
  _header->setX(-BACK_WIDTH / 2);
  _header->setY(-BACK_HEIGHT / 2 + 10);
  _popupContainer->addChild(_header);
  _menuButton = makeButton("menuButton_up", "menuButton_down", -BUTTON_SPACING);
  // Both mute buttons get an x of 0 and so share the middle spot, with menu at -130 and resume at
  // 130.
  _muteToggle = std::make_unique<MuteToggle>(makeButton("muteButtonMuted_up", "muteButtonMuted_down", 0),
                                             makeButton("muteButton_up", "muteButton_down", 0), _soundManager,
                                             _gameContext->storageManager());
  _resumeButton = makeButton("resumeButton_up", "resumeButton_down", BUTTON_SPACING);
  const std::weak_ptr<const void> owner = weak_from_this();
  _onMenu = platform::makeListener([this](platform::Event&) { onMenu(); }, owner);
  _onResume = platform::makeListener([this](platform::Event&) { onResume(); }, owner);
  _menuButton->addEventListener(platform::Event::TRIGGERED, _onMenu);
  _resumeButton->addEventListener(platform::Event::TRIGGERED, _onResume);
  resizeStageHandler();
}

std::shared_ptr<platform::Button> OptionsPopup::makeButton(const char* up, const char* down, float x) {
  auto button = addButton(up, down);
  button->setScale(BUTTON_SCALE);
  button->setX(x);
  button->setY(BUTTON_ROW_Y);
  return button;
}

void OptionsPopup::onMenu() {
  if (_soundManager) _soundManager->playSound("ButtonClick");
  send(GameFlowEvent::OPTIONS_POPUP_LEVELS_CLICKED);
}

void OptionsPopup::onResume() {
  if (_soundManager) _soundManager->playSound("ButtonClick");
  send(GameFlowEvent::OPTIONS_POPUP_RESUME_CLICKED);
}

// Sent last: the director may close this popup inside the dispatch.
void OptionsPopup::send(const char* type) {
  GameFlowEvent event(type);
  _gameContext->eventBus()->dispatchDisplayEvent(event);
}

// The toggle is destroyed explicitly because it has its own listener on buttons that belong to
// this popup. The tests cover a popup whose buildElements never ran.
void OptionsPopup::destroy() {
  if (_menuButton) _menuButton->removeEventListener(platform::Event::TRIGGERED, _onMenu);
  if (_muteToggle) _muteToggle->destroy();
  if (_resumeButton) _resumeButton->removeEventListener(platform::Event::TRIGGERED, _onResume);
  BasePopup::destroy();
}

}  // namespace pelloria
