#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

namespace pelloria::platform {
class FrameImage;
struct TweenVars;
}

namespace pelloria {

class Tile;

// The eyes and mouths on a tile of colour 1 to 3, inside the tile's body so it squashes and
// scales with it. It wakes when its tile is grabbed, pushed or kicked by the win dance, blinks
// while awake (more often while dragged), lags and squashes on a step and falls asleep when the
// board settles. A locked tile's face never sleeps: its eyes stay open, only its mouth shows the
// asleep look and fades.
class TileFace : public platform::Sprite {
 public:
  static constexpr int EYE_FRAME_OPEN = 0;
  static constexpr int EYE_FRAME_ASLEEP = 1;
  static constexpr int EYE_FRAME_SQUINT = 2;
  // No random part for a locked tile's mouth fade: the middle of a movable tile's spread.
  static constexpr double LOCKED_MOUTH_FADE_EXTRA_DELAY = 0.15;

  static std::shared_ptr<TileFace> create() { return std::shared_ptr<TileFace>(new TileFace()); }

  // The tile must have built its body image first: the face's scales follow it.
  void initialize(Tile& tile);
  void update(double dt);
  void onStartDraggingMe();
  void onStopDraggingMe() { _isDraggingMe = false; }
  // Called before the tile moves to (newX, newY).
  void onEaseToNewLocation(double newX, double newY);
  void resetFaceBackToCenter();
  void fallAsleep();
  void fallAsleepImmediately();
  void destroy();

  bool isAwake() const { return _isAwake; }
  bool isDraggingMe() const { return _isDraggingMe; }
  double timeUntilBlink() const { return _timeUntilBlink; }
  const std::shared_ptr<platform::Sprite>& faceBody() const { return _body; }
  const std::shared_ptr<platform::FrameImage>& eyeLeft() const { return _eyeLeft; }
  const std::shared_ptr<platform::FrameImage>& eyeRight() const { return _eyeRight; }
  const std::shared_ptr<platform::Sprite>& mouthAwake() const { return _mouthAwake; }
  const std::shared_ptr<platform::Sprite>& mouthAsleep() const { return _mouthAsleep; }
  float defaultEyeScaleX() const { return _defaultEyeScaleXs; }
  float defaultEyeScaleY() const { return _defaultEyeScaleYs; }

 protected:
  TileFace() = default;

 private:
  struct MouthLook {
    float scaleX, scaleY;
  };

  void makeEyes();
  std::shared_ptr<platform::Sprite> makeMouth(const std::string& name, MouthLook look);
  void wakeUp();
  void openEyes();
  void blink();
  void closeEye(const std::shared_ptr<platform::FrameImage>& eye, double delay, double duration,
                std::function<void()> then);
  std::function<void()> reopen(std::shared_ptr<platform::FrameImage> TileFace::*eye);
  void showAsleepLook();
  void stopEyes();
  void forEachEye(void (*apply)(platform::FrameImage&, const TileFace&));
  double random01() const;
  void tween(const std::shared_ptr<platform::DisplayObject>& target, double duration, platform::TweenVars vars);
  // Everything the face schedules dies with its tile.
  std::weak_ptr<const void> owner() const;

  Tile* _tile = nullptr;  // the owner; it destroys the face before it goes
  std::shared_ptr<platform::Sprite> _body;
  std::shared_ptr<platform::FrameImage> _eyeLeft;
  std::shared_ptr<platform::FrameImage> _eyeRight;
  std::shared_ptr<platform::Sprite> _mouthAwake;
  std::shared_ptr<platform::Sprite> _mouthAsleep;
  float _defaultEyeScaleXs = 1;
  float _defaultEyeScaleYs = 1;
  float _eyeLeftDefaultPosX = 0, _eyeLeftDefaultPosY = 0;
  float _eyeRightDefaultPosX = 0, _eyeRightDefaultPosY = 0;
  float _mouthDefaultPosX = 0, _mouthDefaultPosY = 0;
  bool _isAwake = false;
  bool _isDraggingMe = false;
  double _timeUntilBlink = 0;
};

}  // namespace pelloria
