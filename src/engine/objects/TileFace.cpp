/*
 * Builds a tile's eyes and mouths under one body sprite and drives them with tweens and delayed
 * calls made through the tile's services. Once set up the face wakes, and each update while awake
 * counts down to the next blink. Waking, blinking and falling asleep all drive the same eye
 * heights, so each stops the running eye tweens before starting its own. The step lag moves only
 * the body sprite, so it can overlap a blink. Almost everything reads the tile pointer, so
 * initialize must come first and nothing but a repeated destroy may follow destroy.
 */
#include "engine/objects/TileFace.h"

#include <cmath>
#include <string>

#include "data/DataManager.h"
#include "engine/objects/FaceProperties.h"
#include "engine/objects/Tile.h"
#include "platform/display/FrameImage.h"
#include "platform/display/Image.h"
#include "platform/display/Pivot.h"
#include "platform/display/Texture.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {
namespace {

using platform::Easing;
using platform::FrameImage;
using platform::TweenVars;

constexpr float EYE_SCALE = 0.64f;

// Mouth scales for the two states, as factors still to be multiplied by the body image's own
// scale.
struct Look {
  float asleepX, asleepY, awakeX, awakeY, awakeAlpha;
};

Look lookOf(const Tile& tile) {
  if (tile.size() <= 1) return {0.5f, 0.6f, 0.5f, 0.6f, 1};
  if (tile.gridWidth() == 1) return {0.5f, 0.7f, 0.6f, 0.6f, 0.8f};
  return {0.7f, 0.8f, 0.8f, 0.7f, 0.8f};
}

// All or nothing: an empty list or a single missing frame gives no eye.
std::shared_ptr<FrameImage> makeEye(const DataManager::Textures& frames) {
  if (frames.empty()) return nullptr;
  for (const auto& frame : frames)
    if (!frame) return nullptr;
  auto eye = FrameImage::create(frames);
  eye->pause();
  platform::centrePivotOnTexture(*eye);  // on the first frame
  return eye;
}

}  // namespace

void TileFace::initialize(Tile& tile) {
  _tile = &tile;
  const auto& image = tile.bodyImage();
  const float scaleX = image ? image->scaleX() : 1;
  const float scaleY = image ? image->scaleY() : 1;
  _defaultEyeScaleXs = EYE_SCALE * scaleX;
  // With a body image scaled to 0.5, an eye rests at 0.64 * 0.5 = 0.32.
  _defaultEyeScaleYs = EYE_SCALE * scaleY;

  _body = platform::Sprite::create();
  addChild(_body);
  makeEyes();
  const Look look = lookOf(tile);
  // A size 1 tile uses the asleep picture for both mouths; a larger one of colour 2 gets
  // "mouth2_big" when awake.
  _mouthAwake = makeMouth(tile.size() <= 1 ? "mouthAsleep" : "mouth" + std::to_string(tile.myColor()) + "_big",
                          {look.awakeX * scaleX, look.awakeY * scaleY});
  _mouthAwake->setAlpha(look.awakeAlpha);
  _mouthAsleep = makeMouth("mouthAsleep", {look.asleepX * scaleX, look.asleepY * scaleY});

  const float width = static_cast<float>(tile.bodyNormalWidth());
  const float height = static_cast<float>(tile.bodyNormalHeight());
  // Positions are fractions of the body's normal size, and the right eye mirrors the left: x =
  // -0.2 on a width of 100 puts them at -20 and 20. Without a position they stay at 0.
  if (const auto eye = FaceProperties::getEyePositionFromTile(tile)) {
    _eyeLeftDefaultPosX = eye->x * width;
    _eyeRightDefaultPosX = -eye->x * width;
    _eyeLeftDefaultPosY = _eyeRightDefaultPosY = eye->y * height;
  }
  if (const auto mouth = FaceProperties::getMouthPositionFromTile(tile)) {
    _mouthDefaultPosX = mouth->x * width;
    _mouthDefaultPosY = mouth->y * height;
  }
  if (_eyeLeft) {
    _eyeLeft->setX(_eyeLeftDefaultPosX);
    _eyeLeft->setY(_eyeLeftDefaultPosY);
    _eyeRight->setX(_eyeRightDefaultPosX);
    _eyeRight->setY(_eyeRightDefaultPosY);
  }
  for (const auto& mouth : {_mouthAwake, _mouthAsleep}) {
    mouth->setX(_mouthDefaultPosX);
    mouth->setY(_mouthDefaultPosY);
  }
  _isAwake = false;
  wakeUp();
}

void TileFace::makeEyes() {
  const auto& data = _tile->services().dataManager;
  if (!data) return;
  _eyeLeft = makeEye(data->tileEyeLTextures());
  _eyeRight = makeEye(data->tileEyeRTextures());
  if (!_eyeLeft || !_eyeRight) {
    _eyeLeft = _eyeRight = nullptr;  // half a pair would look worse than none
    return;
  }
  _body->addChild(_eyeLeft);
  _body->addChild(_eyeRight);
}

// The sprite is returned even when the picture is missing, so callers can use either mouth without
// a null check.
std::shared_ptr<platform::Sprite> TileFace::makeMouth(const std::string& name, MouthLook look) {
  auto mouth = platform::Sprite::create();
  if (auto image = _tile->services().image(name)) {
    platform::centrePivot(*mouth, image->texture()->width(), image->texture()->height());
    mouth->addChild(image);
  }
  mouth->setScaleX(look.scaleX);
  mouth->setScaleY(look.scaleY);
  _body->addChild(mouth);
  return mouth;
}

void TileFace::forEachEye(void (*apply)(FrameImage&, const TileFace&)) {
  // Testing one eye is enough, since makeEyes keeps both or neither.
  if (!_eyeLeft) return;
  apply(*_eyeLeft, *this);
  apply(*_eyeRight, *this);
}

void TileFace::stopEyes() {
  auto& tweens = _tile->tweens();
  if (_eyeLeft) {
    tweens.killTweensOf(_eyeLeft.get());
    tweens.killTweensOf(_eyeRight.get());
  }
  tweens.killDelayedCallsTo(this);  // the pending eye opening
}

void TileFace::wakeUp() {
  _isAwake = true;
  _timeUntilBlink = 0.5 + random01();
  stopEyes();
  forEachEye([](FrameImage& eye, const TileFace& face) {
    eye.setCurrentFrame(EYE_FRAME_SQUINT);
    eye.setScaleX(face._defaultEyeScaleXs);
    eye.setScaleY(face._defaultEyeScaleYs);
  });
  // The squint shows for 0.12 s before the eyes open. Passing `this` as the last argument lets
  // stopEyes cancel the pending call.
  _tile->tweens().delayedCall(0.12, [this] { openEyes(); }, owner(), this);
  _mouthAsleep->setVisible(false);
  _mouthAwake->setVisible(true);
}

void TileFace::openEyes() {
  forEachEye([](FrameImage& eye, const TileFace& face) {
    eye.setCurrentFrame(EYE_FRAME_OPEN);
    // The open frame starts flat so the tween can spring it up to its resting height.
    eye.setScaleY(0);
  });
  for (const auto& eye : {_eyeLeft, _eyeRight}) {
    if (!eye) continue;
    tween(eye, 0.2, {.properties = {{"scaleY", _defaultEyeScaleYs}}, .ease = Easing::backOut});
  }
}

void TileFace::update(double dt) {
  if (!_isAwake || _timeUntilBlink < 0) return;
  _timeUntilBlink -= dt;
  if (_timeUntilBlink <= 0) blink();
}

void TileFace::blink() {
  stopEyes();
  const double chanceOfQuickBlink = _isDraggingMe ? 0.28 : 0.12;
  if (random01() < chanceOfQuickBlink) {
    // The right eye finishes at 0.04 + 0.2 + 0.2 = 0.44 s, so a quick second blink at 0.45 s
    // starts just after the first has ended.
    _timeUntilBlink = 0.45;
  } else {
    _timeUntilBlink = _isDraggingMe ? 1 + random01() * 2 : 2 + random01() * 3;
  }
  closeEye(_eyeLeft, 0, 0.2, reopen(&TileFace::_eyeLeft));
  closeEye(_eyeRight, 0.04, 0.2, reopen(&TileFace::_eyeRight));
}

// The eye is named by its member, not held: the closure then fits in the function without an
// allocation at every blink, and an eye the face has let go is skipped.
std::function<void()> TileFace::reopen(std::shared_ptr<FrameImage> TileFace::*eye) {
  return [this, eye] {
    if (const auto& open = this->*eye)
      tween(open, 0.2,
            {.properties = {{"scaleY", _defaultEyeScaleYs}}, .ease = Easing::backOut, .overwrite = platform::Overwrite::All});
  };
}

void TileFace::closeEye(const std::shared_ptr<FrameImage>& eye, double delay, double duration,
                        std::function<void()> then) {
  if (!eye) return;
  tween(eye, duration,
        {.properties = {{"scaleY", 0}}, .delay = delay, .ease = Easing::backIn, .onComplete = std::move(then)});
}

void TileFace::onStartDraggingMe() {
  _isDraggingMe = true;
  wakeUp();
}

void TileFace::onEaseToNewLocation(double newX, double newY) {
  if (!_isAwake) wakeUp();
  // Old position minus new, so the face trails behind: a step of 100 to the right gives dx = -100,
  // which pulls the body to x = -30 and squashes its width to 0.5 before it settles back.
  const double dx = _tile->x() - newX;
  const double dy = _tile->y() - newY;
  const auto settle = [this] {
    tween(_body, 0.4, {.properties = {{"x", 0}, {"y", 0}, {"scaleX", 1}, {"scaleY", 1}}, .ease = Easing::backOut});
  };
  tween(_body, 0.1,
        {.properties = {{"x", 0.3 * dx}, {"y", 0.3 * dy}, {"scaleX", 1 - 0.005 * std::abs(dx)},
                        {"scaleY", 1 - 0.005 * std::abs(dy)}},
         .ease = Easing::quadOut,
         .onComplete = settle});
}

void TileFace::resetFaceBackToCenter() {
  _tile->tweens().killTweensOf(_body.get());
  _body->setX(0);
  _body->setY(0);
  _body->setScale(1);
}

void TileFace::fallAsleep() {
  // A locked tile stays awake below, so it passes this test on every call and replays its mouth
  // fade.
  if (!_isAwake) return;
  double extraDelay = LOCKED_MOUTH_FADE_EXTRA_DELAY;
  if (_tile->isMovable()) {
    _isAwake = false;
    stopEyes();
    extraDelay = random01() * 0.3;
    // The left eye closes last, at 0.54 s after the extra delay against 0.5 s for the right, so
    // its callback can switch both eyes to the asleep frame.
    closeEye(_eyeLeft, extraDelay + 0.14, 0.4, [this] { showAsleepLook(); });
    closeEye(_eyeRight, extraDelay + 0.1, 0.4, nullptr);
  }
  _mouthAwake->setVisible(false);
  _mouthAsleep->setVisible(true);
  // The last fade left the alpha at 0, so it must be restored before fading again.
  _mouthAsleep->setAlpha(1);
  tween(_mouthAsleep, 0.3,
        {.properties = {{"alpha", 0}},
         .delay = extraDelay + 0.3,
         .overwrite = platform::Overwrite::All,
         .onComplete = [this] { _mouthAsleep->setVisible(false); }});
}

void TileFace::fallAsleepImmediately() {
  if (_tile->isMovable()) {
    _isAwake = false;
    stopEyes();
    showAsleepLook();
  }
  // Both mouths end hidden, the same state fallAsleep reaches once its fade completes.
  _mouthAwake->setVisible(false);
  _mouthAsleep->setVisible(false);
  resetFaceBackToCenter();
}

void TileFace::showAsleepLook() {
  forEachEye([](FrameImage& eye, const TileFace& face) {
    eye.setCurrentFrame(EYE_FRAME_ASLEEP);
    // Sets both scales outright, because closing has left the height at 0.
    eye.setScaleX(face._defaultEyeScaleXs * 1.3f);
    eye.setScaleY(face._defaultEyeScaleYs * 1.2f);
  });
}

double TileFace::random01() const { return _tile->services().random01(); }

void TileFace::tween(const std::shared_ptr<platform::DisplayObject>& target, double duration, TweenVars vars) {
  _tile->services().tween(target, duration, std::move(vars), owner());
}

std::weak_ptr<const void> TileFace::owner() const { return _tile->weak_from_this(); }

void TileFace::destroy() {
  // Makes a second call, or one before initialize, do nothing.
  if (!_tile) return;
  stopEyes();
  auto& tweens = _tile->tweens();
  // The callbacks hold a bare `this` but are owned by the tile, so they would outlive a face
  // destroyed earlier unless stopped here. The tile pointer is cleared last because these calls
  // need it.
  tweens.killTweensOf(_body.get());
  tweens.killTweensOf(_mouthAsleep.get());
  removeFromParent(true);
  _eyeLeft = _eyeRight = nullptr;
  _mouthAwake = _mouthAsleep = nullptr;
  _body = nullptr;
  _tile = nullptr;
}

}  // namespace pelloria
