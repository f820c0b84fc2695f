/*
 * Offers a player without lives one way back into play and closes itself once a life exists. The
 * constructor takes the services, buildElements() lays out the panel, and buildOffer() settles on
 * either the rescue ad or the refill button. A press on the refill either pays and closes, or
 * sends an event for the coin shop and leaves this popup standing. The poll and a paid refill both
 * end in disappear(), which goes through stop() before the base closes.
 */
#include "panels/GetLivesPopup.h"

#include <string>

#include "constants/AnalyticsTags.h"
#include "constants/FontTypes.h"
#include "constants/GameProperties.h"
#include "core/CommonManagers.h"
#include "core/ModuleParameters.h"
#include "core/ads/IAdMediator.h"
#include "core/analytic/IAnalyticManager.h"
#include "core/app/IApplicationContext.h"
#include "core/assets/ITextureManager.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/ui/QorTextField.h"
#include "core/ui/WidgetParts.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "events/GameFlowEvent.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/IRuntime.h"
#include "ui/CoinsDisplay.h"
#include "ui/LivesDisplay.h"
#include "ui/WatchRescueAdButton.h"

namespace pelloria {

namespace {

// The popup's origin is the back's centre, so the edges lie at -200 and 200 across and at -190 and
// 190 down.
constexpr float BACK_WIDTH = 400;
constexpr float BACK_HEIGHT = 380;
constexpr double POLL_MS = 1000;

}  // namespace

GetLivesPopup::GetLivesPopup(const std::shared_ptr<IApplicationContext>& context) : BasePopup(context) {
  const auto managers = CommonManagers::instance();
  if (!managers) return;
  _analytics = managers->analyticsManager();
  _eventBus = managers->eventBus();
  _playerData = managers->dataManager()->playerData();
  _analytics->pageView(AnalyticsTags::PAGE_GET_LIVES_POPUP, std::nullopt, -1,
                       {{"numLives", _playerData->getNumLivesLeft()}});
}

void GetLivesPopup::buildElements() {
  BasePopup::buildElements();
  const auto context = this->context();
  // Held weakly, so the clock may go before the popup does; it is locked at each use. With no
  // context it stays empty and no poll starts.
  _runtime = context ? ModuleParameters::stage(context->getInitParameters()) : nullptr;
  makeBack(_gameContext->textureManager()->getTextureInAtlas("genericPopupBack"), BACK_WIDTH, BACK_HEIGHT);
  makeCloseButton();
  // The label is as wide as the back and starts at its left edge, so the centred text stands in
  // the middle, with its top at -190 + 12 = -178.
  _header = widget::label(BACK_WIDTH, 60, HEADER, FontTypes::GOLD, 46, "center", "top");
  _header->setX(-BACK_WIDTH / 2);
  _header->setY(-BACK_HEIGHT / 2 + 12);
  _popupContainer->addChild(_header);
  // Beside the animated panel, where level select shows its coins.
  _coinsDisplay = CoinsDisplay::create(*_gameContext, true, false);
  _coinsDisplay->setX(20);
  _coinsDisplay->setY(12);
  _layers[POPUP_LAYER]->addChild(_coinsDisplay);
  _livesDisplay = LivesDisplay::create();
  _livesDisplay->initialize(*_gameContext, _runtime, false);
  _livesDisplay->setScale(1.4f);
  _livesDisplay->setX(-_livesDisplay->width() / 4);
  _livesDisplay->setY(-0.1f * BACK_HEIGHT);
  _popupContainer->addChild(_livesDisplay);
  buildOffer(BACK_HEIGHT);
  // Without a clock _timer stays 0, which stop() takes as nothing to clear.
  if (const auto clock = _runtime.lock()) _timer = clock->setInterval(POLL_MS, [this] { poll(); }, weak_from_this());
  resizeStageHandler();
}

// Asked once: an ad that becomes ready later does not replace the refill.
void GetLivesPopup::buildOffer(float backHeight) {
  // Decides the ad icon only. onRefillClicked() asks again, since coins can arrive while the popup
  // is open.
  const bool canPay = _playerData->hasEnoughCurrencyToRefillLives();
  IAdMediator& ads = *_gameContext->adMediator();
  // The rescue ad wins over the refill. Returning here leaves _refillButton and _adAvailableIcon
  // null, so code that touches them later has to check first.
  if (ads.checkRescueLivesAdAvailability()) {
    _rescueAdButton = WatchRescueAdButton::create();
    _rescueAdButton->initialize(*_gameContext, ads.rescueLivesAd(),
                                "+" + std::to_string(GameProperties::EXTRA_LIVES_EARN_FOR_WATCHING_RESCUE_AD) +
                                    " free life");
    _rescueAdButton->setY(0.2f * backHeight);
    _popupContainer->addChild(_rescueAdButton);
    return;
  }
  buildRefillButton(backHeight);
  // The icon hints that an ad could bring coins, so it needs a refill button, a player short of
  // coins and an opt-in ad that is ready.
  if (!_refillButton || canPay || !ads.checkOptInAdAvailability()) return;
  auto icon = widget::centredImage(_gameContext->textureManager().get(), "adAvailableIcon");
  icon->setAlpha(0.9f);
  icon->setTouchable(false);
  // Half of each width, since both are centred on their positions: the icon's left edge meets the
  // button's right edge.
  icon->setX(_refillButton->x() + _refillButton->width() / 2 + icon->width() / 2);
  icon->setY(_refillButton->y());
  _popupContainer->addChild(icon);
  _adAvailableIcon = icon;
}

// The label and the price ride on the button, so they shrink with it while it is pressed.
void GetLivesPopup::buildRefillButton(float backHeight) {
  const auto& textures = *_gameContext->textureManager();
  _refillButton = widget::centredButton(textures, "buyLivesButton_up", "buyLivesButton_down");
  if (!_refillButton) return;
  const float width = _refillButton->width();
  const float height = _refillButton->height();
  auto label = widget::label(width, height, REFILL_LABEL, FontTypes::WITH_SHADOW, 36);
  label->setAlpha(0.9f);
  // Children count from the button's left edge. The label's box is as wide as the button and
  // starts at -0.14 of the width, which brings its middle to 0.36 and leaves room for coin and
  // price.
  label->setX(0.36f * width - width / 2);
  _refillButton->addChild(label);
  auto price = widget::label(width, height, std::to_string(GameProperties::HARD_CURRENCY_COST_FOR_REFILL_LIVES),
                             FontTypes::WITH_SHADOW, 38, "right");
  // Right-aligned in a box as wide as the button, so the price ends 24 before the right edge.
  price->setX(-24);
  _refillButton->addChild(price);
  auto coin = widget::centredImage(&textures, "currencyIcon");
  coin->setScale(0.7f);
  coin->setTouchable(false);
  const auto drawn = price->textBounds();
  // The coin stands left of the drawn digits, not of their box. Without bounds the price is taken
  // as 50 wide: on a button of 300 it starts at 226, and a coin 40 wide is centred at 226 - 20 - 2
  // = 204.
  coin->setX((drawn ? price->x() + drawn->x : width - 24 - 50) - coin->width() / 2 - 2);
  coin->setY(height / 2);
  _refillButton->addChild(coin);
  _refillButton->setScale(0.9f);
  _refillButton->setY(0.28f * backHeight);
  _popupContainer->addChild(_refillButton);
  _onRefill = platform::makeListener([this](platform::Event&) { onRefillClicked(); }, weak_from_this());
  _refillButton->addEventListener(platform::Event::TRIGGERED, _onRefill);
}

void GetLivesPopup::onRefillClicked() {
  const bool canPay = _playerData->hasEnoughCurrencyToRefillLives();
  _analytics->pageView(AnalyticsTags::PAGE_REFILL_LIVES_BUTTON_CLICKED, std::nullopt, -1,
                       {{"hasEnoughCurrencyToRefillLives", canPay}});
  if (canPay) {
    _playerData->buyRefillLives();
    disappear();
    return;
  }
  // Nothing here shows the icon again. The popup and its poll stay on under the shop, so a later
  // press can pay with coins bought there.
  if (_adAvailableIcon) _adAvailableIcon->setVisible(false);
  GameFlowEvent shop(GameFlowEvent::OPEN_GET_COINS_POPUP);
  _eventBus->dispatchDisplayEvent(shop);
}

void GetLivesPopup::poll() {
  if (_playerData->getNumLivesLeft() > 0) disappear();
}

void GetLivesPopup::disappear() {
  stop();
  BasePopup::disappear();
}

// Runs from disappear() and again from dispose(), so it must bear repeating: the zeroed _timer
// makes the second call skip the clock.
void GetLivesPopup::stop() {
  if (const auto clock = _runtime.lock(); clock && _timer) clock->clearTimer(_timer);
  _timer = 0;
  if (_refillButton) _refillButton->removeEventListener(platform::Event::TRIGGERED, _onRefill);
}

void GetLivesPopup::dispose() {
  // Before the services go, because poll() and onRefillClicked() use _playerData unchecked; this
  // also covers a popup disposed of without disappear().
  stop();
  _analytics.reset();
  _eventBus.reset();
  _playerData.reset();
  BasePopup::dispose();
}

}  // namespace pelloria
