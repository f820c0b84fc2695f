/*
 * Builds the credits popup in one pass from top to bottom: header, names, a second heading, the
 * button to the store page and the close button. Opening it is reported to analytics and, through
 * the bus, as an achievement event. The parts are placed around the container's origin, which is
 * the middle of the square back. The button's listener lives from buildElements() until destroy()
 * takes it off.
 */
#include "panels/CreditsPopup.h"

#include "constants/AnalyticsTags.h"
#include "constants/FontTypes.h"
#include "core/CommonManagers.h"
#include "core/analytic/IAnalyticManager.h"
#include "core/app/IApplicationContext.h"
#include "core/assets/ITextureManager.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/ui/QorTextField.h"
#include "core/ui/WidgetParts.h"
#include "events/AchievementEvent.h"
#include "panels/StorePage.h"
#include "platform/display/Button.h"
#include "platform/display/Sprite.h"

namespace pelloria {

namespace {

constexpr float BACK_SIZE = 460;

std::shared_ptr<QorTextField> label(float width, float height, const std::string& text, const char* font, double size) {
  auto made = QorTextField::create(width, height, text, font, size);
  // Plain text should not take touches meant for what lies around it.
  made->setTouchable(false);
  return made;
}

}  // namespace

const std::string& CreditsPopup::creditsText() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::string text =
      "Marta Okonkwo-Lind, Teodor Vasquez, Ilse Brandvold, Ravi Chandrasekar, Noor Haddad, Felix Amundsen, "
      "Keiko Marlowe, Dario Pellegrini, Agnes Thorvald, Samuel Osei-Bonsu, Lucia Ferreira Duarte, "
      "Hamish Calloway, Yara Lindqvist, Oskar Petrovic, Priya Ramaswamy, Callum O'Rourke, Wen Zhao, "
      "Beatrix Holloway, and thanks to everyone at Quorvia!";
  return text;
}

void CreditsPopup::buildElements() {
  BasePopup::buildElements();
  _gameContext->analyticsManager()->pageView(AnalyticsTags::PAGE_CREDITS_POPUP);
  AchievementEvent opened(AchievementEvent::ON_OPEN_CREDITS);
  _gameContext->eventBus()->dispatchDisplayEvent(opened);
  const auto& textures = *_gameContext->textureManager();
  makeBack(textures.getTextureInAtlas("genericPopupBack"), BACK_SIZE, BACK_SIZE);
  // The back reaches from -230 to 230 on both axes, and the offsets below count down from its
  // upper edge: the header at top + 20 starts at -210.
  const float top = -BACK_SIZE / 2;
  auto header = label(BACK_SIZE, 50, HEADER, FontTypes::GOLD, 30);
  header->setX(-BACK_SIZE / 2);
  header->setY(top + 20);
  _popupContainer->addChild(header);
  // Leaves 30 on each side: the text is 400 wide and starts at -200.
  const float textWidth = BACK_SIZE - 60;
  _credits = label(textWidth, 230, creditsText(), FontTypes::WITH_SHADOW_SMALL, 20);
  _credits->setX(-textWidth / 2);
  // The names run from -155 to 75, which leaves 10 before the next heading at 85; a taller text
  // box has to push down everything below it.
  _credits->setY(top + 75);
  _popupContainer->addChild(_credits);
  auto moreGames = label(BACK_SIZE, 40, MORE_GAMES, FontTypes::GOLD, 28);
  moreGames->setX(-BACK_SIZE / 2);
  moreGames->setY(top + 315);
  _popupContainer->addChild(moreGames);
  _moreGamesButton = platform::Button::create(textures.getTextureInAtlas("greenButton_up"),
                                              textures.getTextureInAtlas("greenButton_over"));
  widget::addCaption(*_moreGamesButton, LETS_GO, FontTypes::PLAIN,
                     widget::CAPTION_HEIGHT_SHARE * _moreGamesButton->height(), widget::CAPTION_FIT_SHARE);
  // With the pivot in its middle and x left at 0, the button is centred across the popup, and its
  // y of 165 is its middle, not its upper edge.
  _moreGamesButton->setPivotX(_moreGamesButton->width() / 2);
  _moreGamesButton->setPivotY(_moreGamesButton->height() / 2);
  _moreGamesButton->setY(top + 395);
  // Made here and not in a constructor, where weak_from_this() would still be empty.
  _onMoreGames = platform::makeListener([this](platform::Event& event) { onMoreGames(event); }, weak_from_this());
  _moreGamesButton->addEventListener(platform::Event::TRIGGERED, _onMoreGames);
  _popupContainer->addChild(_moreGamesButton);
  makeCloseButton();
  if (_closeButton) _closeButton->setScale(0.4f);
  resizeStageHandler();
}

void CreditsPopup::onMoreGames(platform::Event&) {
  StorePage::open(StorePage::Page::MakersGames, AnalyticsTags::PAGE_MORE_GAMES_PAGE_FROM_CREDITS_POPUP,
                  _gameContext->analyticsManager().get(), context());
}

void CreditsPopup::destroy() {
  // The button is null if the popup is destroyed before its elements were built.
  if (_moreGamesButton) _moreGamesButton->removeEventListener(platform::Event::TRIGGERED, _onMoreGames);
  BasePopup::destroy();
}

}  // namespace pelloria
