/*
 * Builds a popup out of a scrim and a centred container on two separate layers, and animates both
 * in and out. Loading runs straight through: build, position, then appear(), all before the
 * manager adds the panel to its layer. The close button leads to disappear(), whose last tween
 * reports the end through onDisappearComplete(). The helpers that add parts need the container
 * from buildElements(), so a subclass calls them only after that has run.
 */
#include "core/panels/BasePopup.h"

#include <utility>

#include "constants/ScreenProperties.h"
#include "core/CommonManagers.h"
#include "core/assets/ITextureManager.h"
#include "core/sounds/ISoundManager.h"
#include "events/GameFlowEvent.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/Pivot.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {
namespace {

std::shared_ptr<platform::Texture> atlasTexture(const CommonManagers& managers, const std::string& name) {
  const auto& textures = managers.textureManager();
  return textures ? textures->getTextureInAtlas(name) : nullptr;
}

// Taken by value, so the object stays alive during its removal even when the caller has already
// emptied its own pointer.
void remove(std::shared_ptr<platform::DisplayObject> object) {
  if (object) object->removeFromParent(true);
}

}  // namespace

void BasePopup::loadAssets() {
  // The base goes first, because the steps below read _gameContext and index _layers.
  BaseGamePanel::loadAssets();
  if (_gameContext) _soundManager = _gameContext->soundManager();
  buildElements();
  positionElements();
  appear();
}

void BasePopup::buildElements() {
  _scrim = platform::Image::create(_gameContext ? atlasTexture(*_gameContext, "whiteSquare32") : nullptr);
  _scrim->setColor(0x222222);
  _scrim->setAlpha(0.8f);
  _scrim->setSmoothing(false);
  _scrim->setWidth(ScreenProperties::ScrimDimensions.x);
  _scrim->setHeight(ScreenProperties::ScrimDimensions.y);
  _scrim->setTouchable(true);
  _layers[SCRIM_LAYER]->addChild(_scrim);
  _popupContainer = platform::Sprite::create();
  _layers[POPUP_LAYER]->addChild(_popupContainer);
}

void BasePopup::makeBack(const std::shared_ptr<platform::Texture>& texture, float width, float height) {
  auto back = platform::Image::create(texture);
  back->setWidth(width);
  back->setHeight(height);
  // With its pivot at the centre and its position left alone, the back is centred on the
  // container's origin; makeCloseButton() counts its offsets from there.
  platform::centrePivot(*back);
  _popupContainer->addChild(back);
  _back = back;
}

// Also needs _gameContext, which is dereferenced unchecked.
void BasePopup::makeCloseButton() {
  _closeButton = platform::Button::create(atlasTexture(*_gameContext, "closeButton_up"),
                                          atlasTexture(*_gameContext, "closeButton_down"));
  if (!_closeButton) return;  // no picture in the atlas: the base does not guard its subclasses' textures
  _closeButton->setScale(0.6f);
  platform::centrePivot(*_closeButton);
  // The origin is the back's centre, so half its size reaches the corner: a back of 400 x 300 puts
  // the button at x = 200 - 14 = 186 and y = -150 + 14 = -136.
  _closeButton->setX(_back->width() * 0.5f - 14);
  _closeButton->setY(-(_back->height() * 0.5f) + 14);
  _popupContainer->addChild(_closeButton);
  useAsCloseButton(_closeButton);
}

void BasePopup::useAsCloseButton(std::shared_ptr<platform::Button> button) {
  // The former button lets go of the listener before the member is replaced, since afterwards it
  // could no longer be reached. Passing null therefore just detaches the current button.
  releaseCloseButton();
  _closeButton = std::move(button);
  if (!_closeButton) return;
  _onCloseTriggered = platform::makeListener([this](platform::Event&) { onCloseButtonClicked(); }, weak_from_this());
  _closeButton->addEventListener(platform::Event::TRIGGERED, _onCloseTriggered);
}

void BasePopup::releaseCloseButton() {
  if (_closeButton) _closeButton->removeEventListener(platform::Event::TRIGGERED, _onCloseTriggered);
}

// Both names must be in the atlas, as the new button is used at once.
std::shared_ptr<platform::Button> BasePopup::addButton(const char* up, const char* down) {
  auto button = platform::Button::create(atlasTexture(*_gameContext, up), atlasTexture(*_gameContext, down));
  platform::centrePivot(*button);
  _popupContainer->addChild(button);
  return button;
}

void BasePopup::positionElements() {
  // In the 480 x 762 design space this is (240, 381).
  _popupContainer->setX(ScreenProperties::ORIGINAL_DIMENSIONS.x / 2);
  _popupContainer->setY(ScreenProperties::ORIGINAL_DIMENSIONS.y / 2);
}

void BasePopup::resizeStageHandler() {
  BaseGamePanel::resizeStageHandler();
  // Only the scrim needs a new size; the container keeps its design-space position. The scrim must
  // exist, so this may run only between buildElements() and destroy().
  _scrim->setWidth(ScreenProperties::ScrimDimensions.x);
  _scrim->setHeight(ScreenProperties::ScrimDimensions.y);
}

// The scrim's tween replaces any earlier one of the scrim; the container's tweens share it
// (alpha with scaleX, alpha with scaleY), which the engine's default "all" would not allow.
void BasePopup::appear() {
  if (_soundManager) _soundManager->playSound("sfx_popup_appear");
  auto& tweens = platform::TweenEngine::shared();
  _scrim->setAlpha(0);
  tweens.to(_scrim, 0.4, {.properties = {{"alpha", 0.8}}, .overwrite = platform::Overwrite::All});
  _popupContainer->setAlpha(0);
  // Only the width grows, from 0.4 to 1, and backOut carries it briefly past full size.
  _popupContainer->setScaleX(0.4f);
  tweens.to(_popupContainer, 0.3,
            {.properties = {{"alpha", 1}, {"scaleX", 1}}, .ease = platform::Easing::backOut,
             .overwrite = platform::Overwrite::Auto});
}

void BasePopup::disappear() {
  auto& tweens = platform::TweenEngine::shared();
  tweens.to(_scrim, 0.4, {.properties = {{"alpha", 0}}, .overwrite = platform::Overwrite::All});
  tweens.to(_popupContainer, 0.3,
            {.properties = {{"alpha", 0}}, .ease = platform::Easing::backIn, .overwrite = platform::Overwrite::Auto});
  // The end of the popup hangs on this tween and not on the scrim's: the event goes out after 0.3
  // s, when the scrim still has 0.1 s of fading left.
  tweens.to(_popupContainer, 0.3,
            {.properties = {{"scaleY", 0.4}}, .ease = platform::Easing::backIn,
             .overwrite = platform::Overwrite::Auto, .owner = weak_from_this(),
             .onComplete = [this] { onDisappearComplete(); }});
}

void BasePopup::onDisappearComplete() {
  GameFlowEvent complete(GameFlowEvent::POPUP_DISAPPEAR_COMPLETE, false,
                         GameFlowEvent::PopupDisappeared{std::static_pointer_cast<platform::EventDispatcher>(
                             sharedFromThis())});
  dispatchEvent(complete);
}

void BasePopup::destroy() {
  releaseCloseButton();
  // Each member is emptied before its object leaves the tree, and a part that was never built is
  // skipped as null.
  remove(std::exchange(_back, nullptr));
  remove(std::exchange(_popupContainer, nullptr));
  remove(std::exchange(_scrim, nullptr));
  _soundManager.reset();
  BaseGamePanel::destroy();
}

}  // namespace pelloria
