/*
 * Stacks a picture, a rate button and a smaller button for later down the design space, and
 * replaces the base's showing and hiding with its own tweens. The rate button opens the store page
 * and then calls disappear(), while the other one is handed to the base as its close button. The
 * end of the fade-out calls the base's onDisappearComplete(), and dispose() undoes the listeners
 * before the base is disposed.
 */
#include "panels/RateGamePopup.h"

#include "constants/AnalyticsTags.h"
#include "constants/FontTypes.h"
#include "constants/ScreenProperties.h"
#include "core/CommonManagers.h"
#include "core/analytic/IAnalyticManager.h"
#include "core/app/IApplicationContext.h"
#include "core/assets/ITextureManager.h"
#include "core/ui/QorTextField.h"
#include "core/ui/WidgetParts.h"
#include "panels/StorePage.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {

namespace {

constexpr float PICTURE_WIDTH_SHARE = 1.1f;  // of the design space's width
constexpr float PICTURE_TOP = 20;            // design pixels below the top
constexpr float RATE_SCALE = 1.3f;
constexpr float LATER_SCALE = 0.8f;
constexpr float LATER_FROM_BOTTOM = 80;

}  // namespace

// A null context or a missing service leaves _analytics null; the page view is then skipped here,
// and StorePage::open() accepts the null pointer too.
RateGamePopup::RateGamePopup(const std::shared_ptr<IApplicationContext>& context)
    : BasePopup(context), _analytics(context ? context->getRealization<IAnalyticManager>() : nullptr) {
  if (_analytics) _analytics->pageView(AnalyticsTags::PAGE_RATE_GAME_POPUP);
}

void RateGamePopup::buildElements() {
  BasePopup::buildElements();
  const float halfHeight = ScreenProperties::ORIGINAL_DIMENSIONS.y / 2;
  _picture = widget::centredImage(_gameContext->textureManager().get(), "rateGame");
  _picture->setTouchable(false);
  // At a share of 1.1 the picture runs over both sides by 5% of the width: 1000 wide art in a 500
  // wide space gets scale 0.55 and covers 550. The test avoids dividing by zero for an image
  // without width.
  if (_picture->width() > 0) _picture->setScale(PICTURE_WIDTH_SHARE * ScreenProperties::ORIGINAL_DIMENSIONS.x / _picture->width());
  _picture->setY(-halfHeight + PICTURE_TOP + _picture->height() / 2);
  _popupContainer->addChild(_picture);

  _rateButton = addButton("greenButton_up", "greenButton_down");
  widget::addCaption(*_rateButton, RATE, FontTypes::WITH_SHADOW, 42);
  _rateButton->setScale(RATE_SCALE);
  // Placed from the picture's lower edge with a gap of 20, so the button moves along when the
  // picture's size changes.
  _rateButton->setY(_picture->y() + _picture->height() / 2 + _rateButton->height() / 2 + 20);
  _onRate = platform::makeListener([this](platform::Event&) { onRate(); }, weak_from_this());
  _rateButton->addEventListener(platform::Event::TRIGGERED, _onRate);

  auto later = addButton("orangeButton_up", "orangeButton_down");
  widget::addCaption(*later, LATER, FontTypes::WITH_SHADOW, 38);
  later->setScale(LATER_SCALE);
  later->setY(halfHeight - LATER_FROM_BOTTOM);
  useAsCloseButton(std::move(later));
  resizeStageHandler();
}

void RateGamePopup::appear() {
  auto& tweens = platform::TweenEngine::shared();
  // Both targets are made invisible at once, as the tweens start only after the delay. The scrim
  // is then full at 2.3 seconds and the panel at 3.2.
  _scrim->setAlpha(0);
  tweens.to(_scrim, 0.3, {.properties = {{"alpha", SCRIM_ALPHA}}, .delay = APPEAR_DELAY,
                          .overwrite = platform::Overwrite::All});
  _popupContainer->setAlpha(0);
  _popupContainer->setScale(0.8f);
  tweens.to(_popupContainer, 1.2,
            {.properties = {{"alpha", 1}, {"scaleX", 1}, {"scaleY", 1}}, .delay = APPEAR_DELAY,
             .ease = platform::Easing::backOut, .overwrite = platform::Overwrite::All});
}

void RateGamePopup::disappear() {
  auto& tweens = platform::TweenEngine::shared();
  // The popup may be told to leave while the appearing tweens still wait or run on the same
  // targets, hence the overwrite.
  tweens.to(_scrim, 0.4, {.properties = {{"alpha", 0}}, .overwrite = platform::Overwrite::All});
  // Only this tween reports completion; the scrim's has the same 0.4 seconds. The weak owner goes
  // with the callback because it captures a bare this.
  tweens.to(_popupContainer, 0.4,
            {.properties = {{"alpha", 0}}, .overwrite = platform::Overwrite::All, .owner = weak_from_this(),
             .onComplete = [this] { onDisappearComplete(); }});
}

// The page view and the store's page, then the popup leaves.
void RateGamePopup::onRate() {
  StorePage::open(StorePage::Page::ThisGame, AnalyticsTags::PAGE_GAME_STORE_PAGE_FROM_RATE_GAME_POPUP, _analytics.get(),
                  context());
  disappear();
}

void RateGamePopup::dispose() {
  if (_rateButton) _rateButton->removeEventListener(platform::Event::TRIGGERED, _onRate);
  // The counterpart of useAsCloseButton() in buildElements(), which gave the later button to the
  // base.
  releaseCloseButton();
  _analytics.reset();
  BasePopup::dispose();
}

}  // namespace pelloria
