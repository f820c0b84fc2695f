/*
 * Lays out a small panel with a header, a text on the missed goals and one offer, and reports the
 * player's refusal to the rest of the game. Loading the assets takes the event bus that the close
 * handler later needs. Building then fills the panel and ends in buildOffer(), which makes either
 * the ad button or the coins and buy button; the fields of the branch not taken stay null. Closing
 * starts the disappearance and sends two events, and destroy() lets the bus go.
 */
#include "panels/OutOfMovesPopup.h"

#include <string>

#include "constants/FontTypes.h"
#include "constants/GameProperties.h"
#include "constants/ScreenProperties.h"
#include "core/CommonManagers.h"
#include "core/ads/IAdMediator.h"
#include "core/assets/ITextureManager.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/ui/QorTextField.h"
#include "data/DataManager.h"
#include "engine/GoalCriteria.h"
#include "events/GameEvent.h"
#include "events/GameFlowEvent.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "ui/BuyMovesButton.h"
#include "ui/CoinsDisplay.h"
#include "ui/WatchRescueAdButton.h"

namespace pelloria {

namespace {

constexpr float BACK_WIDTH = 400;
constexpr float BACK_HEIGHT = 300;
constexpr float BACK_X = 3;

}  // namespace

void OutOfMovesPopup::loadAssets() {
  // Closing the popup relies on the bus taken here, so the managers must exist by the time the
  // assets load.
  if (const auto managers = CommonManagers::instance()) _eventBus = managers->eventBus();
  BasePopup::loadAssets();
}

void OutOfMovesPopup::buildElements() {
  BasePopup::buildElements();
  makeBack(_gameContext->textureManager()->getTextureInAtlas("genericPopupBack"), BACK_WIDTH, BACK_HEIGHT);
  _back->setX(BACK_X);
  // Heights count from the panel's middle: the top is -150, which puts the header at -134 and the
  // explanation at -55.
  const float top = -BACK_HEIGHT / 2;
  _headerLabel = QorTextField::create(BACK_WIDTH, 60, HEADER, FontTypes::GOLD, 42);
  _headerLabel->setVAlign("top");
  _headerLabel->setAlpha(0.9f);
  _headerLabel->setTouchable(false);
  // The label is placed by its left edge: 3 - 200 = -197, so its 400 units run to 203 and stay
  // centred on BACK_X. The explanation does the same with its own width, from -182 to 188.
  _headerLabel->setX(BACK_X - BACK_WIDTH / 2);
  _headerLabel->setY(top + 16);
  _popupContainer->addChild(_headerLabel);
  const auto& goals = _gameContext->dataManager()->goalCriteria();
  // Without goal criteria the label is still made, with an empty text.
  _failureExplanation =
      QorTextField::create(370, 50, goals ? goals->getFailureExplanation() : "", FontTypes::WITH_SHADOW, 32);
  _failureExplanation->setVAlign("top");
  _failureExplanation->setAutoScale(true);
  _failureExplanation->setAlpha(0.8f);
  _failureExplanation->setTouchable(false);
  _failureExplanation->setX(BACK_X - 370.0f / 2);
  _failureExplanation->setY(top + 95);
  _popupContainer->addChild(_failureExplanation);
  makeCloseButton();
  buildOffer();
  resizeStageHandler();
}

// Asked once; the coins stand in the screen's top-left corner, outside the animated panel.
void OutOfMovesPopup::buildOffer() {
  IAdMediator& ads = *_gameContext->adMediator();
  if (ads.checkRescueMovesAdAvailability()) {
    _rescueAdButton = WatchRescueAdButton::create();
    _rescueAdButton->initialize(*_gameContext, ads.rescueMovesAd(),
                                "+" + std::to_string(GameProperties::EXTRA_MOVES_EARN_FOR_WATCHING_RESCUE_AD) +
                                    " extra moves");
    _rescueAdButton->setY(0.23f * BACK_HEIGHT);
    _popupContainer->addChild(_rescueAdButton);
    return;
  }
  _coinsDisplay = CoinsDisplay::create(*_gameContext, true, false);
  // Multiplies the scale the widget already has, so a scale set in its creation is kept.
  _coinsDisplay->setScale(_coinsDisplay->scaleX() * static_cast<float>(ScreenProperties::ContentScaleFactor));
  _coinsDisplay->setX(35);
  _coinsDisplay->setY(15);
  addChild(_coinsDisplay);
  _buyMovesButton = BuyMovesButton::create(*_gameContext, GameProperties::EXTRA_MOVES_EARN_FOR_HARD_CURRENCY,
                                           GameProperties::HARD_CURRENCY_COST_FOR_EXTRA_MOVES);
  _buyMovesButton->setY(0.25f * BACK_HEIGHT);
  _popupContainer->addChild(_buyMovesButton);
}

// The decline first, so the play screen has ended the level when the end-of-level popup
// builds; the screen-flow request goes last.
void OutOfMovesPopup::onCloseButtonClicked() {
  disappear();
  // The local copy keeps the bus alive for the second dispatch even if a handler of the first one
  // destroys this popup, which resets the field.
  const auto bus = _eventBus;
  bus->dispatchDisplayEventWith(GameEvent::BUY_EXTRA_MOVES_DECLINED);
  GameFlowEvent gameOver(GameFlowEvent::OPEN_GAME_OVER_POPUP);
  bus->dispatchDisplayEvent(gameOver);
}

void OutOfMovesPopup::destroy() {
  _eventBus.reset();
  BasePopup::destroy();
}

}  // namespace pelloria
