/*
 * Declares a button control that swaps whole containers on a press and owns its label, gesture and
 * touch listener. Callers use create(), which checks the up state and then runs build(), since the
 * constructor alone neither shows a look nor listens for touches. Press scale, offset and disabled
 * alpha go to the inner contents sprite, leaving the control's own transform alone.
 */
#pragma once

#include "core/ui/Control.h"
#include "platform/display/ButtonLabel.h"
#include "platform/display/PressGesture.h"
#include "platform/events/Listener.h"

namespace pelloria {

namespace platform {
class DisplayObjectContainer;
class IRuntime;
class TouchEvent;
}  // namespace platform

// A button whose up and down looks are whole containers, pressed like the display tree's
// button: a press shows the down state (or shrinks the up state about its centre), dragging
// MAX_DRAG_DIST off cancels, a release near it triggers. Shows the hand cursor over itself.
class UICustomButton : public Control {
 public:
  // Taken from the gesture so that both share one limit.
  static constexpr float MAX_DRAG_DIST = platform::PressGesture::MAX_DRAG_DIST;
  static constexpr const char* NO_UP_STATE = "Texture cannot be null";

  // Throws std::invalid_argument without an up state.
  static std::shared_ptr<UICustomButton> create(std::string name, const std::shared_ptr<IApplicationContext>& context,
                                                std::shared_ptr<platform::DisplayObjectContainer> upState,
                                                const std::string& text = "",
                                                std::shared_ptr<platform::DisplayObjectContainer> downState = nullptr,
                                                std::shared_ptr<platform::DisplayObject> focusImage = nullptr);

  float scaleWhenDown() const { return _scaleWhenDown; }
  // Read by press(), so a change during a press shows only at the next one.
  void setScaleWhenDown(float value) { _scaleWhenDown = value; }
  float alphaWhenDisabled() const { return _alphaWhenDisabled; }
  // Applied when the button is next disabled; one that is already dimmed keeps its alpha.
  void setAlphaWhenDisabled(float value) { _alphaWhenDisabled = value; }
  bool enabled() const { return _enabled; }
  void setEnabled(bool value);
  bool useHandCursor() const { return _useHandCursor; }
  void setUseHandCursor(bool value) { _useHandCursor = value; }
  bool isDown() const { return _press.isDown(); }
  const std::shared_ptr<platform::DisplayObjectContainer>& upState() const { return _upState; }
  // Null or the current state is ignored.
  void setUpState(std::shared_ptr<platform::DisplayObjectContainer> state);
  const std::shared_ptr<platform::DisplayObjectContainer>& downState() const { return _downState; }
  void setDownState(std::shared_ptr<platform::DisplayObjectContainer> state);
  platform::Rectangle textBounds() const { return _label.bounds(); }
  void setTextBounds(const platform::Rectangle& bounds) { _label.setBounds(bounds); }
  std::string text() const { return _label.text(); }
  void setText(const std::string& value) { _label.setText(*_contents, value); }
  platform::ButtonLabel& label() { return _label; }
  const std::shared_ptr<platform::Sprite>& contents() const { return _contents; }

  void destroy() override;

 protected:
  UICustomButton(std::string name, const std::shared_ptr<IApplicationContext>& context,
                 std::shared_ptr<platform::DisplayObjectContainer> upState,
                 std::shared_ptr<platform::DisplayObjectContainer> downState,
                 std::shared_ptr<platform::DisplayObject> focusImage);

 private:
  void build(const std::string& text);
  void onTouch(platform::TouchEvent& event);
  void show(const std::shared_ptr<platform::DisplayObjectContainer>& state);
  void press();
  void reset();

  // Declared ahead of _label and _scaleWhenDown, whose initial values are computed from the
  // states.
  std::shared_ptr<platform::DisplayObjectContainer> _upState;
  // The same container as _upState when create() got no down state.
  std::shared_ptr<platform::DisplayObjectContainer> _downState;
  // The state now inside _contents; null only until build() runs.
  std::shared_ptr<platform::DisplayObjectContainer> _shown;
  // Holds the shown state at index 0 and the text above it.
  std::shared_ptr<platform::Sprite> _contents = platform::Sprite::create();
  // Weak, so the button does not keep the runtime alive; empty without a context, and then no
  // cursor is set.
  std::weak_ptr<platform::IRuntime> _runtime;
  platform::ButtonLabel _label;
  platform::PressGesture _press;
  platform::Listener _onTouch;
  // Starts at 1 with a separate down state, otherwise at 0.9; setDownState() does not recompute
  // it.
  float _scaleWhenDown;
  float _alphaWhenDisabled = 0.5f;
  bool _enabled = true;
  bool _useHandCursor = true;
};

}  // namespace pelloria
