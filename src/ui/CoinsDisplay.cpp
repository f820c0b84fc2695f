/*
 * Shows the coin count on a bar and keeps a fitting button at its end. A currency change rewrites
 * the count and asks for the button again, while an ad becoming ready asks for the button alone. A
 * touch is reported to analytics, plays the click and asks the bus for the coins popup. The button
 * has no listener of its own here, so replacing it leaves the touch handling untouched.
 */
#include "ui/CoinsDisplay.h"

#include <string>
#include <utility>

#include "constants/AnalyticsTags.h"
#include "constants/FontTypes.h"
#include "core/CommonManagers.h"
#include "core/ads/AdMediatorEvent.h"
#include "core/ads/IAdMediator.h"
#include "core/analytic/IAnalyticManager.h"
#include "core/assets/ITextureManager.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/sounds/ISoundManager.h"
#include "core/ui/QorTextField.h"
#include "core/ui/WidgetParts.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "events/GameEvent.h"
#include "events/GameFlowEvent.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"
#include "util/GameUtility.h"

namespace pelloria {

std::shared_ptr<CoinsDisplay> CoinsDisplay::create(const CommonManagers& managers, bool doShowButton,
                                                   bool doShowLargeButton) {
  auto display = std::shared_ptr<CoinsDisplay>(new CoinsDisplay(doShowButton, doShowLargeButton));
  // The listeners take weak_from_this(), which works only once the shared pointer above exists.
  display->build(managers);
  return display;
}

void CoinsDisplay::build(const CommonManagers& managers) {
  _adMediator = managers.adMediator();
  _analytics = managers.analyticsManager();
  _eventBus = managers.eventBus();
  _playerData = managers.dataManager()->playerData();
  _soundManager = managers.soundManager();
  _textures = managers.textureManager();
  setScale(1.1f);
  _back = platform::Image::create(_textures->getTextureInAtlas("coinsDisplayBack"));
  addChild(_back);
  const float middle = _back->height() / 2;
  auto coin = widget::centredImage(_textures.get(), "currencyIcon");
  coin->setScale(0.7f);
  coin->setY(middle);
  coin->setTouchable(false);
  addChild(coin);
  _coinsText = widget::label(200, 100, "", FontTypes::WITH_SHADOW_SMALL, COUNT_SIZE, "left");
  // The coin keeps x = 0, so its middle lies on the bar's left end; the count starts 9 pixels past
  // its right half.
  _coinsText->setX(coin->width() / 2 + 9);
  _coinsText->setY(middle - 50);
  addChild(_coinsText);
  maybeRemakeButton();
  writeCount();
  const std::weak_ptr<const void> owner = weak_from_this();
  _onTouch = platform::makeListener([this](platform::Event& event) { onTouch(event); }, owner);
  _onCountChanged = platform::makeListener([this](platform::Event&) { writeCount(); }, owner);
  _onAdReady = platform::makeListener([this](platform::Event&) { maybeRemakeButton(); }, owner);
  addEventListener(platform::TouchEvent::TOUCH, _onTouch);
  _playerData->addEventListener(GameEvent::NUM_HARD_CURRENCY_CHANGED, _onCountChanged);
  _eventBus->addEventListener(AdMediatorEvent::EVENT_READY, _onAdReady);
}

// Without a mediator or an opt-in ad the standard button is due; the size flag only chooses
// between the two gift pictures.
int CoinsDisplay::dueButtonType() const {
  if (!_adMediator || !_adMediator->checkOptInAdAvailability()) return BUTTON_STANDARD;
  return _doShowLargeButton ? BUTTON_GIFT_LARGE : BUTTON_GIFT_SMALL;
}

// The button stands 10 pixels inside the bar's right end, as high as the bar.
void CoinsDisplay::maybeRemakeButton() {
  if (!_doShowButton) return;
  const int due = dueButtonType();
  // The kind starts as BUTTON_STANDARD, so the test of _button is what lets the first standard
  // button be built.
  if (_button && due == _currentButtonType) return;
  // The member is emptied before the old button goes, so it does not point at a removed one
  // meanwhile.
  if (_button) std::exchange(_button, nullptr)->removeFromParent(true);
  _currentButtonType = due;
  const std::string prefix = BUTTON_IMAGE_PREFIXES[due];
  _button = platform::Button::create(_textures->getTextureInAtlas(prefix + "_up"),
                                     _textures->getTextureInAtlas(prefix + "_down"));
  if (!_button) return;
  // A button 80 high on a bar 40 high is scaled by 0.5. A height of zero keeps its scale, as it
  // cannot be divided by.
  if (_button->height() > 0) _button->setScale(_back->height() / _button->height());
  _button->setX(_back->width() - 10);
  _button->setY((_back->height() - _button->height()) / 2);
  addChild(_button);
}

void CoinsDisplay::writeCount() {
  const int coins = _playerData->numCurrency();
  // 9999 is still written at 19.2; 10000 has a digit more and gets 17.
  _coinsText->setFontSize(coins > 9999 ? LARGE_COUNT_SIZE : COUNT_SIZE);
  _coinsText->setText(GameUtility::addCommas(coins));
  // No listener here tells that an ad has gone, so a change of the count is also the chance to
  // return to the standard button.
  maybeRemakeButton();
}

void CoinsDisplay::onTouch(platform::Event& event) {
  // Only the beginning of a touch counts, so moving or lifting the same finger does not open the
  // popup again.
  if (!_doShowButton || !widget::touchBeganOn(event, this)) return;
  _analytics->pageView(AnalyticsTags::PAGE_COINS_DISPLAY_BUY_BUTTON_CLICKED, std::nullopt, -1,
                       {{"numPlayerCurrency", _playerData->numCurrency()}});
  if (_soundManager) _soundManager->playSound("ButtonClick");
  GameFlowEvent open(GameFlowEvent::OPEN_GET_COINS_POPUP);
  _eventBus->dispatchDisplayEvent(open);
}

void CoinsDisplay::dispose() {
  // The listeners come off while the pointers they were added through are still held; the resets
  // follow.
  removeEventListener(platform::TouchEvent::TOUCH, _onTouch);
  if (_playerData) _playerData->removeEventListener(GameEvent::NUM_HARD_CURRENCY_CHANGED, _onCountChanged);
  if (_eventBus) _eventBus->removeEventListener(AdMediatorEvent::EVENT_READY, _onAdReady);
  _adMediator.reset();
  _analytics.reset();
  _eventBus.reset();
  _playerData.reset();
  _soundManager.reset();
  _textures.reset();
  Sprite::dispose();
}

}  // namespace pelloria
