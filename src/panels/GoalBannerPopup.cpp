/*
 * Slides a banner with the level's goal in from the left and, on a press, out to the right.
 * buildElements() makes the veil, the back and the texts, then hands the banner to the goal
 * criteria, which can call back with an icon. resizeStageHandler() gives the back and the text
 * container their resting places, and appear() reads those places as the targets of its tweens, so
 * the layout has to come first. disappear() starts the exit tweens and a delayed call that reports
 * the end.
 */
#include "panels/GoalBannerPopup.h"

#include "constants/FontTypes.h"
#include "constants/ScreenProperties.h"
#include "core/CommonManagers.h"
#include "core/assets/ITextureManager.h"
#include "core/sounds/ISoundManager.h"
#include "core/ui/QorTextField.h"
#include "data/DataManager.h"
#include "engine/GoalCriteria.h"
#include "platform/display/Image.h"
#include "platform/display/Pivot.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {

namespace {

constexpr float CONTAINER_INSET = 20;
constexpr float ICON_BOX_SIZE = 100;
// 480 - 100 - 36 = 344 inside the container. With the container's inset of 20 the box ends 464
// from the banner's left edge, 16 short of the right one.
constexpr float ICON_BOX_X = GoalBannerPopup::BANNER_WIDTH - ICON_BOX_SIZE - 36;
// (130 - 100) / 2, which centres the box in the banner's height.
constexpr float ICON_BOX_Y = 15;
constexpr float TEXT_X = 10;
constexpr float TEXT_Y = 10;
// Must outlast the slowest exit tween, the header's: 0.24 s of delay and 0.4 s of motion end at
// 0.64 s.
constexpr double DISAPPEAR_SECONDS = 0.7;

platform::Point contentSize() { return ScreenProperties::ContentDimensions; }

}  // namespace

// Does not call the base's buildElements(), so the scrim and the popup container are made here.
void GoalBannerPopup::buildElements() {
  const auto& textures = *_gameContext->textureManager();
  _scrim = platform::Image::create(textures.getTextureInAtlas("whiteSquare32"));
  _scrim->setColor(0xFFFFFF);
  _scrim->setSmoothing(false);
  // The touch listener sits on the popup itself, so the scrim has to take touches for a press
  // beside the banner to count.
  _scrim->setTouchable(true);
  _layers[SCRIM_LAYER]->addChild(_scrim);
  buildBack();
  _popupContainer = platform::Sprite::create();
  _layers[POPUP_LAYER]->addChild(_popupContainer);
  _goalsHeaderText = QorTextField::create(BANNER_WIDTH, BANNER_HEIGHT, HEADER, FontTypes::GOLD, 30);
  _goalsHeaderText->setHAlign("left");
  _goalsHeaderText->setVAlign("top");
  _goalsHeaderText->setAlpha(0.8f);
  _goalsHeaderText->setTouchable(false);
  _goalsHeaderText->setY(TEXT_Y);
  _popupContainer->addChild(_goalsHeaderText);
  _goalCriteriaText = QorTextField::create(BANNER_WIDTH, BANNER_HEIGHT, "", FontTypes::WITH_SHADOW, 32);
  _goalCriteriaText->setHAlign("left");
  _goalCriteriaText->setAlpha(0.9f);
  _goalCriteriaText->setTouchable(false);
  _goalCriteriaText->setX(TEXT_X);
  _goalCriteriaText->setY(TEXT_Y);
  _popupContainer->addChild(_goalCriteriaText);
  removeIcon();
  // Comes after both texts and the container exist, because acceptIconImageFromGoalCriteria() adds
  // to the container and narrows the goal text. Without goal criteria the text stays empty.
  if (const auto& goals = _gameContext->dataManager()->goalCriteria()) goals->prepareGoalBannerPopup(*this);
  resizeStageHandler();
  _onTouch = platform::makeListener([this](platform::Event& event) { onDisplayTouch(event); }, weak_from_this());
  addEventListener(platform::TouchEvent::TOUCH, _onTouch);
}

// Two backs on one spot, the second multiplied over the first, flattened into one picture.
void GoalBannerPopup::buildBack() {
  _backSprite = platform::Sprite::create();
  for (const auto blend : {platform::BlendMode::Normal, platform::BlendMode::Multiply}) {
    auto image = platform::Image::create(_gameContext->textureManager()->getTextureInAtlas("widePopupBack"));
    image->setWidth(BANNER_WIDTH);
    image->setHeight(BANNER_HEIGHT);
    // Centred pivots make the sprite's position the middle of the banner, give or take the offset
    // of 3 and 4; resizeStageHandler() relies on that.
    platform::centrePivot(*image);
    image->setX(3);
    image->setY(4);
    image->setBlendMode(blend);
    _backSprite->addChild(image);
  }
  // Flattened only once both images are in, so that the picture holds the two.
  _backSprite->flatten();
  _layers[POPUP_LAYER]->addChild(_backSprite);
  _back = _backSprite;
}

// Replaces an icon set earlier. A null icon still brings the dark box and the narrower text.
void GoalBannerPopup::acceptIconImageFromGoalCriteria(std::shared_ptr<platform::DisplayObject> icon) {
  removeIcon();
  _icon = platform::Sprite::create();
  auto box = platform::Image::create(_gameContext->textureManager()->getTextureInAtlas("whiteSquare32"));
  box->setColor(0x000000);
  box->setWidth(ICON_BOX_SIZE);
  box->setHeight(ICON_BOX_SIZE);
  box->setBlendMode(platform::BlendMode::Multiply);
  box->setAlpha(0.4f);
  _icon->addChild(box);
  if (icon) {
    // Centres the icon in the box by its size: one 60 wide starts at (100 - 60) / 2 = 20.
    icon->setX((ICON_BOX_SIZE - icon->width()) / 2);
    icon->setY((ICON_BOX_SIZE - icon->height()) / 2);
    _icon->addChild(icon);
  }
  _icon->setTouchable(false);
  _icon->setX(ICON_BOX_X);
  _icon->setY(ICON_BOX_Y);
  _popupContainer->addChild(_icon);
  _goalCriteriaText->setWidth(BANNER_WIDTH - ICON_BOX_SIZE);
}

void GoalBannerPopup::removeIcon() {
  // The member is emptied first, so _icon does not point at a picture already taken down.
  if (_icon) std::exchange(_icon, nullptr)->removeFromParent(true);
}

void GoalBannerPopup::positionElements() {
  _scrim->setWidth(ScreenProperties::ScrimDimensions.x);
  _scrim->setHeight(ScreenProperties::ScrimDimensions.y);
}

// The content layers keep the stage's top-left corner as their origin, so the banner centres
// on the whole stage, also one wider or taller than the design space.
void GoalBannerPopup::resizeStageHandler() {
  _layers[SCRIM_LAYER]->setScale(static_cast<float>(ScreenProperties::BackgroundScaleFactor));
  // Starts at 1: layer 0 is left out of the content scale and of the move to the origin.
  for (std::size_t layer = 1; layer < _layers.size(); ++layer) {
    _layers[layer]->setScale(static_cast<float>(ScreenProperties::ContentScaleFactor));
    _layers[layer]->setX(0);
    _layers[layer]->setY(0);
  }
  positionElements();
  const platform::Point content = contentSize();
  _backSprite->setWidth(BANNER_WIDTH);
  _backSprite->setX(content.x / 2);
  _backSprite->setY(content.y / 2);
  // The back is placed by its centre, the container by its top-left corner. On content 640 wide
  // the back is centred at 320 and spans 80 to 560, and the container starts at 320 - 240 + 20 =
  // 100.
  _popupContainer->setX(content.x / 2 - BANNER_WIDTH / 2 + CONTAINER_INSET);
  _popupContainer->setY(_backSprite->y() - BANNER_HEIGHT / 2);
}

void GoalBannerPopup::appear() {
  if (_soundManager) _soundManager->playSound("GoalBannerAppear");
  stopTweens();
  auto& tweens = platform::TweenEngine::shared();
  const auto all = platform::Overwrite::All;
  _scrim->setAlpha(0);
  tweens.to(_scrim, 0.7, {.properties = {{"alpha", 0.5}}, .overwrite = all});
  // The resting place is read before the back is moved 400 to the left, then serves as the tween's
  // target. The back waits 0.8 s, until the veil's 0.7 s fade is over, and arrives at 1.2 s; the
  // container follows from 0.85 s to 1.35 s.
  const float backX = _backSprite->x();
  _backSprite->setAlpha(0);
  _backSprite->setX(backX - 400);
  tweens.to(_backSprite, 0.4,
            {.properties = {{"x", backX}, {"alpha", 1}}, .delay = 0.8, .ease = platform::Easing::quintOut,
             .overwrite = all});
  const float containerX = _popupContainer->x();
  _popupContainer->setAlpha(0);
  _popupContainer->setX(containerX - 100);
  tweens.to(_popupContainer, 0.5,
            {.properties = {{"x", containerX}, {"alpha", 1}}, .delay = 0.85, .ease = platform::Easing::quintOut,
             .overwrite = all});
}

// Leaves to the right, the texts a little after the back; "popupDisappearComplete" follows
// 0.7 s after the call, once per call: the director closes the banner on the first one.
void GoalBannerPopup::disappear() {
  if (_soundManager) _soundManager->playSound("GoalBannerDisappear");
  auto& tweens = platform::TweenEngine::shared();
  const auto all = platform::Overwrite::All;
  tweens.to(_scrim, 0.3, {.properties = {{"alpha", 0}}, .overwrite = all});
  // Distance hides the back, as its alpha stops at 0.4: on content 640 wide its centre goes to
  // 1280, so its left edge ends at 1040, beyond the stage.
  tweens.to(_backSprite, 0.3,
            {.properties = {{"alpha", 0.4}, {"x", 2 * contentSize().x}}, .ease = platform::Easing::quintIn,
             .overwrite = all});
  // The icon is optional. It leaves at once and by 300 from where it is, ahead of the two texts
  // with their delays.
  if (_icon)
    tweens.to(_icon, 0.4,
              {.properties = {{"alpha", 0}, {"x", _icon->x() + 300}}, .ease = platform::Easing::quadIn, .overwrite = all});
  tweens.to(_goalCriteriaText, 0.4,
            {.properties = {{"alpha", 0}, {"x", BANNER_WIDTH}}, .delay = 0.1, .ease = platform::Easing::quadIn,
             .overwrite = all});
  tweens.to(_goalsHeaderText, 0.4,
            {.properties = {{"alpha", 0}, {"x", BANNER_WIDTH}}, .delay = 0.24, .ease = platform::Easing::quadIn,
             .overwrite = all});
  tweens.delayedCall(DISAPPEAR_SECONDS, [this] { onDisappearComplete(); }, weak_from_this());
}

void GoalBannerPopup::stopTweens() {
  auto& tweens = platform::TweenEngine::shared();
  // The engine finds tweens by the object's address, so this has to run while the members still
  // hold their objects; destroy() keeps to that order.
  for (const platform::DisplayObject* object : std::initializer_list<const platform::DisplayObject*>{
           _scrim.get(), _backSprite.get(), _goalsHeaderText.get(), _goalCriteriaText.get()})
    tweens.killTweensOf(object);
}

// Moves and ends of touches are ignored.
void GoalBannerPopup::onDisplayTouch(platform::Event& event) {
  const auto* touches = dynamic_cast<platform::TouchEvent*>(&event);
  if (touches && touches->getTouch(this, platform::TouchPhase::Began)) disappear();
}

void GoalBannerPopup::destroy() {
  // The listener goes first, since a touch would start disappear(), which uses the texts and the
  // back that are let go below.
  removeEventListener(platform::TouchEvent::TOUCH, _onTouch);
  stopTweens();
  removeIcon();
  _goalCriteriaText.reset();
  _goalsHeaderText.reset();
  _backSprite.reset();
  BasePopup::destroy();
}

}  // namespace pelloria
