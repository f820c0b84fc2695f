#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/ButtonLabel.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/PressGesture.h"

namespace pelloria::platform {

class Image;
class Sprite;
class Texture;
class TouchEvent;

// A two-state button: the up image, and the down image while pressed (the up image shrunk to
// scaleWhenDown about its centre when there is no down image), with an optional text over it.
// Dispatches a bubbling "triggered" when a touch that began on it ends over it; moving more
// than MAX_DRAG_DIST off it cancels the press. Disabled it shows at alphaWhenDisabled and
// takes no presses.
class Button : public DisplayObjectContainer {
 public:
  static constexpr float MAX_DRAG_DIST = PressGesture::MAX_DRAG_DIST;
  // Called with each touch event before the button acts on it.
  using TouchGate = std::function<void(const TouchEvent&)>;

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
  bool isDown() const { return _press.isDown(); }
  void setTouchGate(TouchGate gate) { _touchGate = std::move(gate); }

  // The text, in a box of the up image's size.
  std::string text() const { return _label.text(); }
  void setText(const std::string& value);
  ButtonLabel& label() { return _label; }

 protected:
  Button(std::shared_ptr<Texture> upState, std::shared_ptr<Texture> downState);

 private:
  void build();
  void onTouch(TouchEvent& event);
  void press();
  void resetContents();

  std::shared_ptr<Texture> _upState;
  std::shared_ptr<Texture> _downState;
  std::shared_ptr<Sprite> _contents;
  std::shared_ptr<Image> _background;
  Listener _touchListener;
  TouchGate _touchGate;
  PressGesture _press;
  ButtonLabel _label;
  float _scaleWhenDown;
  float _alphaWhenDisabled = 0.5f;
  bool _enabled = true;
};

}  // namespace pelloria::platform
