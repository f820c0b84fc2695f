/*
 * Lays out the congratulation on a square back: a hat in each upper corner, the header between
 * them, the explanation below and one button at the bottom. Positions count from the back's
 * centre, so the upper edge is at -230. The button is handed to the base as its close button, so
 * no listener is needed here.
 */
#include "panels/HardModeUnlockedPopup.h"

#include "constants/FontTypes.h"
#include "core/CommonManagers.h"
#include "core/assets/ITextureManager.h"
#include "core/ui/QorTextField.h"
#include "core/ui/WidgetParts.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

namespace pelloria {

namespace {

constexpr float BACK_SIZE = 460;
constexpr float TOP = -BACK_SIZE / 2;
constexpr float HAT_INSET = 40;  // from the back's top corners to each hat's centre

}  // namespace

void HardModeUnlockedPopup::buildElements() {
  BasePopup::buildElements();
  const auto* textures = _gameContext->textureManager().get();
  makeBack(textures->getTextureInAtlas("genericPopupBack"), BACK_SIZE, BACK_SIZE);
  for (const float side : {-1.0f, 1.0f}) {
    auto hat = widget::centredImage(textures, "hatIconOnButton");
    hat->setTouchable(false);
    hat->setScaleX(side < 0 ? 1 : -1);  // the right one mirrored
    // side is -1 or 1, which puts the hats' centres at -190 and 190.
    hat->setX(side * (BACK_SIZE / 2 - HAT_INSET));
    hat->setY(TOP + HAT_INSET);
    _popupContainer->addChild(hat);
  }
  // 460 - 160 = 300, from -150 to 150, which ends 40 short of each hat's centre.
  const float headerWidth = BACK_SIZE - 4 * HAT_INSET;  // between the hats
  auto header = widget::label(headerWidth, 60, HEADER, FontTypes::GOLD, 42);
  header->setAutoScale(true);  // the game's fonts run wider than the sizes suggest
  header->setX(-headerWidth / 2);
  header->setY(TOP + HAT_INSET - 30);
  _popupContainer->addChild(header);
  const float textWidth = BACK_SIZE - 60;
  auto text = widget::label(textWidth, 250, EXPLANATION, FontTypes::WITH_SHADOW_SMALL, 28);
  text->setAutoScale(true);
  text->setX(-textWidth / 2);
  // The box runs from -140 to 110, and the button's position at 160 lies 50 below its end.
  text->setY(TOP + 90);
  _popupContainer->addChild(text);
  auto huzzah = addButton("greenButton_up", "greenButton_over");
  widget::addCaption(*huzzah, HUZZAH, FontTypes::PLAIN, widget::CAPTION_HEIGHT_SHARE * huzzah->height());
  huzzah->setY(TOP + 390);
  // Last use of the button here: the move empties the local pointer, so caption and position have
  // to be set before.
  useAsCloseButton(std::move(huzzah));
  resizeStageHandler();
}

}  // namespace pelloria
