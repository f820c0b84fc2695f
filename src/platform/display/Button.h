#pragma once

#include <memory>

#include "platform/display/DisplayObjectContainer.h"

namespace pelloria::platform {

class Image;
class Sprite;
class Texture;
class TouchEvent;

// A two-state button: the up image, and the down image while pressed (the up image shrunk to
// scaleWhenDown about its centre when there is no down image). Dispatches a bubbling
// "triggered" when a touch that began on it ends over it; moving more than MAX_DRAG_DIST off
// it cancels the press. Disabled it shows at alphaWhenDisabled and takes no presses.
class Button : public DisplayObjectContainer {
 public:
  static constexpr float MAX_DRAG_DIST = 50;

  // Null without an up texture.
  static std::shared_ptr<Button> create(std::shared_ptr<Texture> upState,
                                        std::shared_ptr<Texture> downState = nullptr);

  bool enabled() const { return _enabled; }
  void setEnabled(bool value);
  float alphaWhenDisabled() const { return _alphaWhenDisabled; }
  void setAlphaWhenDisabled(float value);
  float scaleWhenDown() const { return _scaleWhenDown; }
  void setScaleWhenDown(float value) { _scaleWhenDown = value; }
  const std::shared_ptr<Texture>& upState() const { return _upState; }
  void setUpState(std::shared_ptr<Texture> texture);  // ignored when null
  const std::shared_ptr<Texture>& downState() const { return _downState; }
  void setDownState(std::shared_ptr<Texture> texture);
  bool isDown() const { return _isDown; }

 protected:
  Button(std::shared_ptr<Texture> upState, std::shared_ptr<Texture> downState);

 private:
  void build();
  void onTouch(TouchEvent& event);
  void press();
  void resetContents();
  bool isNear(float globalX, float globalY);

  std::shared_ptr<Texture> _upState;
  std::shared_ptr<Texture> _downState;
  std::shared_ptr<Sprite> _contents;
  std::shared_ptr<Image> _background;
  Listener _touchListener;
  float _scaleWhenDown;
  float _alphaWhenDisabled = 0.5f;
  bool _enabled = true;
  bool _isDown = false;
};

}  // namespace pelloria::platform
