/*
 * Builds a square popup with three texts and two buttons, each of which opens a store page with
 * its own analytics tag. Everything is laid out once in buildElements, from the top edge of the
 * back downwards, and resizeStageHandler runs on the finished content. The two listeners are kept
 * as members because destroy has to hand the same ones to removeEventListener before the base
 * class goes down.
 */
#include "panels/LastUserExperiencePopup.h"

#include "constants/AnalyticsTags.h"
#include "constants/FontTypes.h"
#include "core/CommonManagers.h"
#include "core/analytic/IAnalyticManager.h"
#include "core/assets/ITextureManager.h"
#include "core/ui/QorTextField.h"
#include "core/ui/WidgetParts.h"
#include "panels/StorePage.h"
#include "platform/display/Button.h"
#include "platform/display/Sprite.h"

namespace pelloria {

namespace {

constexpr float BACK_SIZE = 460;
// The origin is the middle of the back, so the top edge lies at -230. The offsets below count down
// from it: the rate button's 290 gives a y of 60, the other button's 410 gives 180.
constexpr float TOP = -BACK_SIZE / 2;

// One text block, with y as the distance of its top from the back's top edge. THANKS starts at 66
// and has 180 of height, so it ends at 246, above the rate button's 290.
struct Line {
  const char* text;
  const char* font;
  double size;
  float y;
  float height;
};

constexpr Line LINES[] = {{LastUserExperiencePopup::HEADER, FontTypes::GOLD, 30, 20, 44},
                          {LastUserExperiencePopup::THANKS, FontTypes::WITH_SHADOW_SMALL, 20, 66, 180},
                          {LastUserExperiencePopup::OTHER_GAMES, FontTypes::WITH_SHADOW_SMALL, 20, 338, 28}};

}  // namespace

void LastUserExperiencePopup::buildElements() {
  BasePopup::buildElements();
  _gameContext->analyticsManager()->pageView(AnalyticsTags::PAGE_LAST_USER_EXPERIENCE_POPUP);
  makeBack(_gameContext->textureManager()->getTextureInAtlas("genericPopupBack"), BACK_SIZE, BACK_SIZE);
  const float textWidth = BACK_SIZE - 60;
  for (const Line& line : LINES) {
    auto label = widget::label(textWidth, line.height, line.text, line.font, line.size);
    label->setAutoScale(true);  // the game's fonts run wider than the sizes suggest
    label->setX(-textWidth / 2);
    label->setY(TOP + line.y);
    _popupContainer->addChild(label);
  }
  _rateButton = addButton("orangeButton_up", "orangeButton_down");
  widget::addCaption(*_rateButton, RATE, FontTypes::PLAIN, widget::CAPTION_HEIGHT_SHARE * _rateButton->height(),
                     widget::CAPTION_FIT_SHARE);
  _rateButton->setY(TOP + 290);
  _onRate = platform::makeListener([this](platform::Event&) {
    StorePage::open(StorePage::Page::ThisGame, AnalyticsTags::PAGE_GAME_STORE_PAGE_FROM_RATE_GAME_POPUP,
                    _gameContext->analyticsManager().get(), context());
  }, weak_from_this());
  _rateButton->addEventListener(platform::Event::TRIGGERED, _onRate);
  _moreGamesButton = addButton("greenButton_up", "greenButton_over");
  widget::addCaption(*_moreGamesButton, LETS_GO, FontTypes::PLAIN,
                     widget::CAPTION_HEIGHT_SHARE * _moreGamesButton->height(), widget::CAPTION_FIT_SHARE);
  _moreGamesButton->setY(TOP + 410);
  _onMoreGames = platform::makeListener([this](platform::Event&) {
    StorePage::open(StorePage::Page::MakersGames, AnalyticsTags::PAGE_MORE_GAMES_PAGE_FROM_LUE_POPUP,
                    _gameContext->analyticsManager().get(), context());
  }, weak_from_this());
  _moreGamesButton->addEventListener(platform::Event::TRIGGERED, _onMoreGames);
  makeCloseButton();
  if (_closeButton) _closeButton->setScale(0.4f);
  resizeStageHandler();
}

// The buttons are null until buildElements has run, hence the tests.
void LastUserExperiencePopup::destroy() {
  if (_rateButton) _rateButton->removeEventListener(platform::Event::TRIGGERED, _onRate);
  if (_moreGamesButton) _moreGamesButton->removeEventListener(platform::Event::TRIGGERED, _onMoreGames);
  BasePopup::destroy();
}

}  // namespace pelloria
