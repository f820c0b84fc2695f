/*
 * Asks for confirmation with two buttons and turns a quit into a request for level select. The
 * cancel button takes the base's close button slot and runs the base's close handler, so only
 * quitting needs code of its own. Loading the assets takes the event bus that onQuit() dispatches
 * on, and destroy() detaches both listeners before it drops the bus and hands over to the base.
 */
#include "panels/QuitConfirmPopup.h"

#include "constants/AnalyticsTags.h"
#include "constants/FontTypes.h"
#include "core/CommonManagers.h"
#include "core/analytic/IAnalyticManager.h"
#include "core/assets/ITextureManager.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/ui/QorTextField.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "events/GameFlowEvent.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

namespace pelloria {

namespace {

constexpr float BACK_WIDTH = 460;
constexpr float BACK_HEIGHT = 300;

}  // namespace

void QuitConfirmPopup::loadAssets() {
  if (const auto managers = CommonManagers::instance()) {
    _eventBus = managers->eventBus();
    managers->analyticsManager()->pageView(AnalyticsTags::PAGE_QUIT_CONFIRM_POPUP);
  }
  BasePopup::loadAssets();
}

void QuitConfirmPopup::buildElements() {
  BasePopup::buildElements();
  makeBack(_gameContext->textureManager()->getTextureInAtlas("genericPopupBack"), BACK_WIDTH, BACK_HEIGHT);
  _headerLabel = QorTextField::create(BACK_WIDTH, 60, "Return to Menu?", FontTypes::GOLD, 42);
  _headerLabel->setAlpha(0.9f);
  _headerLabel->setTouchable(false);
  _headerLabel->setX(-BACK_WIDTH / 2);
  _headerLabel->setY(-BACK_HEIGHT / 2 + 15);
  _popupContainer->addChild(_headerLabel);
  const bool livesCount = _gameContext->dataManager()->playerData()->isLivesSystemActive();
  // With the lives system off the text is empty, but the label exists all the same.
  _explanationText = QorTextField::create(0.9 * BACK_WIDTH, 50, livesCount ? LIFE_WARNING : "", FontTypes::WITH_SHADOW, 28);
  _explanationText->setAutoScale(true);
  _explanationText->setAlpha(0.9f);
  _explanationText->setTouchable(false);
  // Half of the label's 0.9 share of the width: it runs from -207 to 207 on the 460 wide panel,
  // centred on 0.
  _explanationText->setX(-0.45f * BACK_WIDTH);
  _explanationText->setY(-35);
  _popupContainer->addChild(_explanationText);
  // A quarter of the width to either side puts the buttons at -115 and 115, the middles of the
  // panel's two halves.
  _quitButton = makeButton("purpleButton_up", "purpleButton_down", "quit", -BACK_WIDTH / 4);
  _closeButton = makeButton("orangeButton_up", "orangeButton_down", "cancel", BACK_WIDTH / 4);
  // The lambdas capture a bare this, so each listener also gets a weak reference to the popup. It
  // is empty until a shared_ptr owns the popup, so this cannot move into the constructor.
  const std::weak_ptr<const void> owner = weak_from_this();
  _onQuit = platform::makeListener([this](platform::Event&) { onQuit(); }, owner);
  _quitButton->addEventListener(platform::Event::TRIGGERED, _onQuit);
  _onCancel = platform::makeListener([this](platform::Event&) { onCloseButtonClicked(); }, owner);
  _closeButton->addEventListener(platform::Event::TRIGGERED, _onCancel);
  resizeStageHandler();
}

std::shared_ptr<platform::Button> QuitConfirmPopup::makeButton(const char* up, const char* down, const char* label,
                                                                float x) {
  auto button = addButton(up, down);
  const float height = button->height();
  // The font size follows the button's art: a button 100 high gets a caption of size 46.
  auto text = QorTextField::create(button->width(), height, label, FontTypes::WITH_SHADOW, 0.46 * height);
  text->setTouchable(false);
  button->addChild(text);
  button->setX(x);
  // Places the button at 150, the panel's lower edge.
  button->setY(BACK_HEIGHT / 2);
  return button;
}

// Sent last: the director closes this popup and the screen under it inside the dispatch.
void QuitConfirmPopup::onQuit() {
  GameFlowEvent event(GameFlowEvent::OPEN_LEVEL_SELECT_PANEL);
  _eventBus->dispatchDisplayEvent(event);
}

void QuitConfirmPopup::destroy() {
  // The tests allow for a popup destroyed before it was built. Removal takes the same listener
  // that was added, which is why both are kept as fields.
  if (_quitButton) _quitButton->removeEventListener(platform::Event::TRIGGERED, _onQuit);
  if (_closeButton) _closeButton->removeEventListener(platform::Event::TRIGGERED, _onCancel);
  _eventBus.reset();
  BasePopup::destroy();
}

}  // namespace pelloria
