#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/display/AssignChanged.h"
#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/events/EventDispatcher.h"
#include "platform/tween/ITweenable.h"

namespace pelloria::platform {

class NativeContainer;
class Painter;

// A node of the native overlay, the simple display list drawn above the display tree (it
// stands in for the runtime's own list): position, scale, alpha, visibility and an optional
// mask whose box (in the overlay's space) clips it. Owned by std::shared_ptr like the tree.
// Tween properties: x, y, scaleX, scaleY, alpha, width, height.
// A touchable node takes the touches that begin inside its box before the display tree does, as
// NATIVE_TOUCH events (data: RawTouch in stage pixels) on itself; while a visible modal node is
// on the overlay no touch or key reaches the tree at all (docs/platform.md).
class NativeDisplayObject : public EventDispatcher, public ITweenable {
 public:
  static constexpr const char* NATIVE_TOUCH = "nativeTouch";

  float x() const { return _x; }
  void setX(float value) { change(_x, value); }
  float y() const { return _y; }
  void setY(float value) { change(_y, value); }
  float scaleX() const { return _scaleX; }
  void setScaleX(float value) { change(_scaleX, value); }
  float scaleY() const { return _scaleY; }
  void setScaleY(float value) { change(_scaleY, value); }
  float alpha() const { return _alpha; }
  void setAlpha(float value);
  bool visible() const { return _visible; }
  void setVisible(bool value) { change(_visible, value); }
  bool touchable() const { return _touchable; }
  void setTouchable(bool value) { _touchable = value; }
  bool modal() const { return _modal; }
  void setModal(bool value) { _modal = value; }
  const std::string& name() const { return _name; }
  void setName(std::string value) { _name = std::move(value); }

  // Size in the parent's space; setting rescales to reach it (nothing for an empty object).
  float width() const { return contentWidth() * _scaleX; }
  void setWidth(float value);
  float height() const { return contentHeight() * _scaleY; }
  void setHeight(float value);
  virtual float contentWidth() const = 0;
  virtual float contentHeight() const = 0;

  // Clips this object to the mask's box; the mask is not drawn itself.
  void setMask(std::shared_ptr<NativeDisplayObject> mask) { change(_mask, std::move(mask)); }
  const std::shared_ptr<NativeDisplayObject>& mask() const { return _mask; }

  NativeContainer* parent() const { return _parent; }
  void removeFromParent();
  Matrix localMatrix() const { return {_scaleX, 0, 0, _scaleY, _x, _y}; }
  // The box in the overlay's space.
  Rectangle globalBounds() const;

  // Draws under the painter's current state (the parent's transform and alpha). Masks do not
  // nest: a masked object inside a masked object clips to its own mask only.
  void draw(Painter& painter);

  // The frontmost visible touchable node under the point (overlay space), or null.
  virtual std::shared_ptr<NativeDisplayObject> hitTest(Point global);
  // The frontmost visible modal node at or under this one, or null.
  virtual std::shared_ptr<NativeDisplayObject> modalNode();

  bool getTweenProperty(std::string_view name, float& value) const override;
  bool setTweenProperty(std::string_view name, float value) override;

 protected:
  NativeDisplayObject() = default;
  virtual void drawContent(Painter& painter) = 0;

  // What this object draws differs from the last drawn frame; the overlay it is in draws again.
  void noteChange();
  // Reaches the root of the list; the overlay overrides it.
  virtual void onChange() {}
  template <class T>
  void change(T& field, T value) {
    if (assignChanged(field, std::move(value))) noteChange();
  }

 private:
  friend class NativeContainer;
  float _x = 0, _y = 0, _scaleX = 1, _scaleY = 1, _alpha = 1;
  bool _visible = true;
  bool _touchable = false;
  bool _modal = false;
  std::string _name;
  std::shared_ptr<NativeDisplayObject> _mask;
  NativeContainer* _parent = nullptr;
};

}  // namespace pelloria::platform
