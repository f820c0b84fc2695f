/*
 * Shows the lives and the countdown from the player record beside a heart, with a plus button for
 * the moment when no lives are left. A repeating timer calls update, which sets both texts and the
 * button's visibility and starts the pulse. The pulse is a pair of tweens that starts itself
 * again, and _isGetLivesButtonTweening records that such a chain is running. A touch changes no
 * state here; it only becomes a popup request on the event bus.
 */
#include "ui/LivesDisplay.h"

#include <string>

#include "constants/FontTypes.h"
#include "constants/GameProperties.h"
#include "core/CommonManagers.h"
#include "core/assets/ITextureManager.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/ui/QorTextField.h"
#include "core/ui/WidgetParts.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "events/GameFlowEvent.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/IRuntime.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenEngine.h"
#include "util/GameUtility.h"

namespace pelloria {

namespace {

constexpr double REFRESH_MS = 1000;
// The button's resting scale; the pulse moves between 1.0 and 1.2 around it.
constexpr float BUTTON_SCALE = 1.1f;
// Half a beat: up and back together take 0.6 seconds.
constexpr double PULSE_SECONDS = 0.3;

}  // namespace

void LivesDisplay::initialize(const CommonManagers& managers, std::weak_ptr<platform::IRuntime> runtime,
                              bool doShowGetButton) {
  _eventBus = managers.eventBus();
  _playerData = managers.dataManager()->playerData();
  _runtime = std::move(runtime);
  _doShowGetButton = doShowGetButton;
  setScale(0.8f);
  build(managers);
  if (const auto clock = _runtime.lock())
    _gameTimer = clock->setInterval(REFRESH_MS, [this] { update(); }, weak_from_this());
  // The interval first fires after a second, so this call fills the texts until then and is the
  // only reading when there is no runtime.
  update();
  _onTouch = platform::makeListener([this](platform::Event& event) { onTouch(event); }, weak_from_this());
  addEventListener(platform::TouchEvent::TOUCH, _onTouch);
}

// The bar starts under the heart's right half; the texts take no touches, so a touch on the
// heart, the bar or the button reaches the widget.
void LivesDisplay::build(const CommonManagers& managers) {
  const auto& textures = *managers.textureManager();
  _countdownBack = platform::Image::create(textures.getTextureInAtlas("livesDisplayCountdownBack"));
  _countdownBack->setX(5);
  // Raises the bar by half its height, which puts its middle level with the centre of the heart.
  _countdownBack->setY(-_countdownBack->height() / 2);
  addChild(_countdownBack);
  _heartBody = widget::centredImage(&textures, "heartIcon");
  addChild(_heartBody);
  _countdownText = widget::label(100, 100, "", FontTypes::WITH_SHADOW_SMALL, 24, "left");
  _countdownText->setX(28);
  _countdownText->setY(-50);
  addChild(_countdownText);
  _numLivesLeftText = widget::label(100, 100, "", FontTypes::WITH_SHADOW_SMALL, 26);
  // A box of 100 by 100 placed at -50, -50 has its middle on the heart's centre.
  _numLivesLeftText->setX(-50);
  _numLivesLeftText->setY(-50);
  addChild(_numLivesLeftText);
  _getLivesButton = widget::centredButton(textures, "livesDisplay_plusButton_up", "livesDisplay_plusButton_down");
  // The button can be null, which is why the later methods test it before use.
  if (!_getLivesButton) return;
  _getLivesButton->setScale(BUTTON_SCALE);
  _getLivesButton->setX(_countdownBack->x() + _countdownBack->width());
  addChild(_getLivesButton);
}

void LivesDisplay::update() {
  const int lives = _playerData->getNumLivesLeft();
  if (_getLivesButton) _getLivesButton->setVisible(_doShowGetButton && lives <= 0);
  if (lives >= GameProperties::MAX_LIVES) {
    _countdownText->setText(FULL);
  } else {
    _countdownText->setText(GameUtility::millisecondsToTime(_playerData->getTimeUntilNextLife()));
    // update comes back every second while the pulse renews itself every 0.6, so without the flag
    // each refresh at zero lives would start another chain.
    if (lives <= 0 && !_isGetLivesButtonTweening) {
      _isGetLivesButtonTweening = true;
      pulseOnce();
    } else if (lives > 0 && _isGetLivesButtonTweening) {
      stopPulse();
    }
  }
  _numLivesLeftText->setText(std::to_string(lives));
}

// Up to 1.2 and back to 1.0, again and again until stopped.
void LivesDisplay::pulseOnce() {
  if (!_getLivesButton) return;
  auto& tweens = platform::TweenEngine::shared();
  tweens.to(_getLivesButton, PULSE_SECONDS, {.properties = {{"scale", 1.2}}, .ease = platform::Easing::sineOut});
  // The way back is delayed by the length of the way up, and overwriting is off so that it does
  // not cancel the tween just created for the same scale. Its completion starts the next beat.
  tweens.to(_getLivesButton, PULSE_SECONDS,
            {.properties = {{"scale", 1.0}}, .delay = PULSE_SECONDS, .ease = platform::Easing::sineIn,
             .overwrite = platform::Overwrite::None, .owner = weak_from_this(), .onComplete = [this] { pulseOnce(); }});
}

void LivesDisplay::stopPulse() {
  _isGetLivesButtonTweening = false;
  if (!_getLivesButton) return;
  // Killing both tweens also drops the completion call that would start the next beat. The scale
  // may then be anywhere in the swing, so it is put back to its resting value.
  platform::TweenEngine::shared().killTweensOf(_getLivesButton.get());
  _getLivesButton->setScale(BUTTON_SCALE);
}

void LivesDisplay::onTouch(platform::Event& event) {
  // Visibility stands for "no lives left" here, as the last update set it.
  if (!_doShowGetButton || !_getLivesButton || !_getLivesButton->visible()) return;
  if (!widget::touchBeganOn(event, this)) return;
  GameFlowEvent open(GameFlowEvent::OPEN_GET_LIVES_POPUP);
  _eventBus->dispatchDisplayEvent(open);
}

void LivesDisplay::dispose() {
  if (_getLivesButton) platform::TweenEngine::shared().killTweensOf(_getLivesButton.get());
  removeEventListener(platform::TouchEvent::TOUCH, _onTouch);
  // The timer stops before the player record is released, because update reads the record without
  // a check. An id of 0 means that no timer was started.
  if (const auto clock = _runtime.lock(); clock && _gameTimer) clock->clearTimer(_gameTimer);
  _gameTimer = 0;
  _eventBus.reset();
  _playerData.reset();
  Sprite::dispose();
}

}  // namespace pelloria
