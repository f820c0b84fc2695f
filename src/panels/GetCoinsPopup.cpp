/*
 * Runs the coin shop popup: coin packs to buy, an offer of coins for watching an ad, and one
 * purchase at a time. A press on a pack locks the shop, covers it with a scrim, starts a timeout
 * and sends the purchase request over the event bus. The answer comes back over the same bus: a
 * confirmation closes the popup, and anything else, the timeout included, unlocks it again.
 * _topScrim doubles as the mark of a purchase in flight. The timeout is registered with this as
 * its target, so one call can cancel it from wherever the wait ends.
 */
#include "panels/GetCoinsPopup.h"

#include "constants/AnalyticsTags.h"
#include "constants/FontTypes.h"
#include "constants/GameProperties.h"
#include "constants/ScreenProperties.h"
#include "core/CommonManagers.h"
#include "core/ads/IAdMediator.h"
#include "core/analytic/IAnalyticManager.h"
#include "core/assets/ITextureManager.h"
#include "core/common/RandomSource.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/ui/QorTextField.h"
#include "core/ui/WidgetParts.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "events/CoinPackPurchase.h"
#include "events/GameEvent.h"
#include "events/GameFlowEvent.h"
#include "events/PurchaseEvent.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/tween/TweenEngine.h"
#include "ui/BuyCoinsButton.h"
#include "ui/CoinsDisplay.h"
#include "ui/WatchAdForCoinsButton.h"

namespace pelloria {

namespace {

constexpr float BACK_WIDTH = 400;
constexpr float BACK_HEIGHT = 460;
constexpr float PACK_SCALE = 0.75f;
// One list serves both adding and removing the bus listeners, so a type added here is covered on
// both sides.
constexpr std::array OUTCOMES = {CoinPackPurchase::BUY_ITEM_CONFIRMED, CoinPackPurchase::BUY_ITEM_FAILED,
                                 CoinPackPurchase::BUY_ITEM_CANCELED};

// Data that is missing or of another kind names no pack.
std::optional<std::string> outcomeId(const platform::Event& event) {
  const auto* outcome = std::any_cast<CoinPackPurchase::Outcome>(&event.data());
  return outcome ? outcome->id : std::nullopt;
}

}  // namespace

GetCoinsPopup::GetCoinsPopup(const std::shared_ptr<IApplicationContext>& context) : BasePopup(context) {
  const auto managers = CommonManagers::instance();
  // Without the shared managers the four pointers stay empty, which is why loadAssets(),
  // buildPacks() and removeListeners() test them before use.
  if (!managers) return;
  _adMediator = managers->adMediator();
  _analytics = managers->analyticsManager();
  _eventBus = managers->eventBus();
  _playerData = managers->dataManager()->playerData();
}

// Returns the static pointer by reference, so a caller can assign a source of its own. It is
// shared by all instances and stays set until it is assigned again; null means the standard
// source.
RandomSource*& GetCoinsPopup::randomSource() {
  static RandomSource* random = nullptr;
  return random;
}

std::string GetCoinsPopup::purchaseFailedMessage() {
  return std::string(PURCHASE_FAILED_MESSAGE_START) + "\n\nPlease make sure you're logged into your " +
         GameProperties::PlatformStoreName + " account or try again later.";
}

void GetCoinsPopup::loadAssets() {
  BasePopup::loadAssets();
  if (_analytics) _analytics->pageView(AnalyticsTags::PAGE_GET_COINS_POPUP);
  resizeStageHandler();
}

void GetCoinsPopup::buildElements() {
  BasePopup::buildElements();
  makeBack(_gameContext->textureManager()->getTextureInAtlas("genericPopupBack"), BACK_WIDTH, BACK_HEIGHT);
  makeCloseButton();
  const float top = -BACK_HEIGHT / 2;
  _header = widget::label(BACK_WIDTH - 100, 50, HEADER, FontTypes::GOLD, 36, "center", "top");
  // Centres the 300-wide label on 26, right of the panel's middle: it runs from -124 to 176 and
  // leaves the left corner to the coins display.
  _header->setX(26 - _header->width() / 2);
  _header->setY(top + 18);
  _popupContainer->addChild(_header);
  _coinsDisplay = CoinsDisplay::create(*_gameContext, false, false);
  _coinsDisplay->setX(-BACK_WIDTH / 2 + 26);
  _coinsDisplay->setY(top + 14);
  _popupContainer->addChild(_coinsDisplay);
  buildPacks();
  buildSticker();
  // Comes last because the listeners are attached to the buttons that buildPacks() has just made.
  addListeners();
}

// Stacked from 28 % of the back's height above its centre, one pack height and 2 pixels apart;
// the ad offer one step below the last pack.
void GetCoinsPopup::buildPacks() {
  // Starts at -0.28 * 460 = -128.8. The step is known once the first button exists, and that
  // button needs none, as 0 * step is 0. If it were 60 high, the step would be 62 and the second
  // pack would stand at -66.8.
  float y = -0.28f * BACK_HEIGHT;
  float step = 0;
  for (int pack = 0; pack < static_cast<int>(_buyCoinsButtons.size()); ++pack) {
    auto button = BuyCoinsButton::create();
    button->initialize(*_gameContext, pack);
    button->setScale(PACK_SCALE);
    button->setY(y + pack * step);
    _popupContainer->addChild(button);
    step = step > 0 ? step : button->height() + 2;
    _buyCoinsButtons[pack] = button;
  }
  _watchAdButton = WatchAdForCoinsButton::create();
  // Availability is asked once, while the popup is built, and a missing mediator counts as no ad.
  _watchAdButton->initialize(*_gameContext, _adMediator && _adMediator->checkOptInAdAvailability());
  _watchAdButton->setScale(PACK_SCALE);
  _watchAdButton->setY(y + 4 * step);
  _popupContainer->addChild(_watchAdButton);
}

// Drawn anew at each opening: on the 600-coin pack or on the 2,500-coin pack, never both.
void GetCoinsPopup::buildSticker() {
  RandomSource& random = randomSource() ? *randomSource() : RandomSource::standard();
  // A draw below 0.5 picks the pack at index 1, any other the one at index 2. The packs must be
  // built and placed already, since the sticker's position is taken from theirs.
  const bool mostPopular = random.next() < 0.5;
  const auto& pack = _buyCoinsButtons[mostPopular ? 1 : 2];
  _calloutSticker = widget::centredImage(_gameContext->textureManager().get(),
                                         mostPopular ? "mostPopularSticker" : "bestValueSticker");
  // The sticker overlaps the pack and lies above it, so it would otherwise catch presses meant for
  // the pack.
  _calloutSticker->setTouchable(false);
  const float packsLeft = pack->x() - pack->width() / 2;
  _calloutSticker->setX(packsLeft + 16);
  _calloutSticker->setY(pack->y() - 14);
  _popupContainer->addChild(_calloutSticker);
}

void GetCoinsPopup::addListeners() {
  const std::weak_ptr<const void> owner = weak_from_this();
  _onPackPressed = platform::makeListener([this](platform::Event& event) { onPackPressed(event); }, owner);
  _onWatchAdPressed = platform::makeListener([this](platform::Event&) { onWatchAdPressed(); }, owner);
  _onOutcome = platform::makeListener([this](platform::Event& event) { onOutcome(event); }, owner);
  for (const auto& pack : _buyCoinsButtons) pack->addEventListener(GameEvent::BUY_COINS_BUTTON_CLICKED, _onPackPressed);
  _watchAdButton->addEventListener(GameEvent::WATCH_AD_FOR_COINS_BUTTON_CLICKED, _onWatchAdPressed);
  // Unlike the buttons, the bus is shared and doesn't go away with the popup, so these have to be
  // taken off again in removeListeners().
  for (const char* type : OUTCOMES) _eventBus->addDisplayEventListener(type, _onOutcome);
}

void GetCoinsPopup::removeListeners() {
  for (const auto& pack : _buyCoinsButtons)
    if (pack) pack->removeEventListener(GameEvent::BUY_COINS_BUTTON_CLICKED, _onPackPressed);
  if (_watchAdButton) _watchAdButton->removeEventListener(GameEvent::WATCH_AD_FOR_COINS_BUTTON_CLICKED, _onWatchAdPressed);
  if (_eventBus)
    for (const char* type : OUTCOMES) _eventBus->removeDisplayEventListener(type, _onOutcome);
}

// The request goes last: a store that answers inside it finds the shop locked already.
void GetCoinsPopup::onPackPressed(platform::Event& event) {
  const auto* press = std::any_cast<GameEvent::ButtonPress>(&event.data());
  const auto pack = press ? std::dynamic_pointer_cast<BuyCoinsButton>(press->button) : nullptr;
  // Ignores an event that doesn't come from a pack button, and any press while a purchase is still
  // waiting for its answer.
  if (!pack || _topScrim) return;
  setLocked(true);
  showTopScrim();
  _analytics->pageView(AnalyticsTags::PAGE_BUY_COINS_BUTTON_CLICKED, std::nullopt, -1,
                       {{"itemID", pack->storeItemID()}, {"numPlayerCurrency", _playerData->numCurrency()}});
  // Set before the request is sent. An answer given inside the dispatch can then cancel it; set
  // afterwards, it would outlive that answer and report a failure for a finished purchase.
  platform::TweenEngine::shared().delayedCall(PURCHASE_TIMEOUT_SECONDS, [this] { onPurchaseTimedOut(); },
                                              weak_from_this(), this);
  _eventBus->dispatchEvent(std::make_shared<PurchaseEvent>(PurchaseEvent::PURCHASE_ITEM_REQUESTED, false,
                                                           PurchaseEvent::Item{pack->storeItemID()}));
}

void GetCoinsPopup::onWatchAdPressed() {
  _analytics->pageView(AnalyticsTags::PAGE_WATCH_AD_FOR_COINS_BUTTON_CLICKED, std::nullopt, -1,
                       {{"numPlayerCurrency", _playerData->numCurrency()}});
  // The request carries the ad alone, with no action to run afterwards, and the shop is neither
  // locked nor put under the timeout.
  GameFlowEvent attempt(GameFlowEvent::ATTEMPT_TO_PLAY_AD, false, GameFlowEvent::AdRequest{_adMediator->optInAd()});
  _eventBus->dispatchDisplayEvent(attempt);
}

// Whatever pack it names: the shop has one purchase in flight at most.
void GetCoinsPopup::onOutcome(platform::Event& event) {
  // Comes first for all three outcomes, so the timeout can't fire after an answer has arrived.
  platform::TweenEngine::shared().killDelayedCallsTo(this);
  if (event.type() == CoinPackPurchase::BUY_ITEM_CONFIRMED) {
    disappear();
    return;
  }
  setLocked(false);
  removeTopScrim();
  // A cancelled purchase just reopens the shop without a message. A failure opens the error popup
  // if it names no pack; one that carries an id does not open it from here.
  if (event.type() == CoinPackPurchase::BUY_ITEM_FAILED && !outcomeId(event)) openErrorPopup();
}

void GetCoinsPopup::onPurchaseTimedOut() {
  // The bus listeners stay in place, so a confirmation that arrives after the timeout still closes
  // the popup.
  setLocked(false);
  removeTopScrim();
  openErrorPopup();
}

void GetCoinsPopup::openErrorPopup() {
  GameFlowEvent open(GameFlowEvent::OPEN_ERROR_POPUP, false,
                     GameFlowEvent::ErrorReport{AnalyticsTags::PAGE_ERROR_POPUP_PURCHASE_FAILED, purchaseFailedMessage()});
  _eventBus->dispatchDisplayEvent(open);
}

void GetCoinsPopup::setLocked(bool locked) {
  // The close button is locked too, so the player can't shut the popup while an answer is due. The
  // ad button isn't changed here and is kept from touches by the scrim alone.
  if (_closeButton) _closeButton->setTouchable(!locked);
  for (const auto& pack : _buyCoinsButtons) pack->setTouchable(!locked);
}

// Over the whole popup and the whole stage, taking every touch.
void GetCoinsPopup::showTopScrim() {
  auto layer = platform::Sprite::create();
  layer->setAlpha(0.8f);
  auto square = platform::Image::create(_gameContext->textureManager()->getTextureInAtlas("whiteSquare32"));
  // The white texture takes on the tint and becomes black; the layer's alpha of 0.8 lets the shop
  // show through faintly.
  square->setColor(0x000000);
  square->setSmoothing(false);
  square->setWidth(static_cast<float>(ScreenProperties::ScrimDimensions.x * ScreenProperties::BackgroundScaleFactor));
  square->setHeight(static_cast<float>(ScreenProperties::ScrimDimensions.y * ScreenProperties::BackgroundScaleFactor));
  layer->addChild(square);
  // Added to the popup itself after everything else, so it lies above the panel and its buttons.
  addChild(layer);
  _topScrim = layer;
}

void GetCoinsPopup::removeTopScrim() {
  if (!_topScrim) return;
  platform::TweenEngine::shared().killTweensOf(_topScrim.get());
  // Clears the member before the scrim is taken away, so the shop already counts as free of a
  // purchase while the removal runs.
  std::exchange(_topScrim, nullptr)->removeFromParent(true);
}

void GetCoinsPopup::disappear() {
  // A popup that is closing must not report a timeout later on. The close event goes out next,
  // while the bus and the listeners are still in place.
  platform::TweenEngine::shared().killDelayedCallsTo(this);
  _eventBus->dispatchDisplayEventWith(GameEvent::ON_CLOSE_GET_COINS_POPUP);
  removeListeners();
  if (_closeButton) _closeButton->setTouchable(false);
  BasePopup::disappear();
}

void GetCoinsPopup::dispose() {
  // Repeats the clean-up of disappear(), because a popup can be disposed of without having been
  // closed that way. removeListeners() must run before the bus pointer is reset; afterwards it
  // would skip the outcome listeners and leave them on the bus.
  platform::TweenEngine::shared().killDelayedCallsTo(this);
  removeListeners();
  _eventBus.reset();
  _analytics.reset();
  _adMediator.reset();
  _playerData.reset();
  BasePopup::dispose();
}

}  // namespace pelloria
