#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/display/BlendMode.h"
#include "platform/display/Matrix.h"
#include "platform/display/Rectangle.h"
#include "platform/events/EventDispatcher.h"
#include "platform/tween/ITweenable.h"

namespace pelloria::platform {

class DisplayObjectContainer;
class Painter;
class Stage;

// A node of the retained display tree. Always owned by std::shared_ptr (create it with
// std::make_shared or a class's create()); the parent owns its children, a child's parent link
// is a plain observer cleared on removal. Tween properties: x, y, pivotX, pivotY, scaleX,
// scaleY, rotation, skewX, skewY, alpha, width, height.
class DisplayObject : public EventDispatcher, public ITweenable {
 public:
  ~DisplayObject() override;

  float x() const { return _x; }
  void setX(float value);
  float y() const { return _y; }
  void setY(float value);
  float pivotX() const { return _pivotX; }
  void setPivotX(float value);
  float pivotY() const { return _pivotY; }
  void setPivotY(float value);
  float scaleX() const { return _scaleX; }
  void setScaleX(float value);  // negative mirrors
  float scaleY() const { return _scaleY; }
  void setScaleY(float value);
  void setScale(float value);
  float skewX() const { return _skewX; }
  void setSkewX(float radians);
  float skewY() const { return _skewY; }
  void setSkewY(float radians);
  float rotation() const { return _rotation; }
  void setRotation(float radians);  // kept within -pi..pi
  float alpha() const { return _alpha; }
  void setAlpha(float value);  // clamped to 0..1
  bool visible() const { return _visible; }
  void setVisible(bool value);
  bool touchable() const { return _touchable; }
  void setTouchable(bool value) { _touchable = value; }
  bool useHandCursor() const { return _useHandCursor; }
  void setUseHandCursor(bool value) { _useHandCursor = value; }
  const std::string& name() const { return _name; }
  void setName(std::string value) { _name = std::move(value); }
  BlendMode blendMode() const { return _blendMode; }
  void setBlendMode(BlendMode mode);

  // Size of the bounds in the parent's space; setting rescales to reach it (a mirrored object
  // stays mirrored).
  float width();
  void setWidth(float value);
  float height();
  void setHeight(float value);

  // Local to parent space.
  const Matrix& transformationMatrix();
  // Local to the space of `targetSpace` (null: the root of this object's tree).
  Matrix getTransformationMatrix(const DisplayObject* targetSpace);
  // This object's bounds in the space of `targetSpace` (null: the tree's root; this: local).
  virtual Rectangle getBounds(const DisplayObject* targetSpace) = 0;
  Point localToGlobal(Point local);
  Point globalToLocal(Point global);

  // The object under a point of local space, or null. For touches, invisible or untouchable
  // objects and their children are passed over.
  virtual std::shared_ptr<DisplayObject> hitTest(Point local, bool forTouch = false);

  DisplayObjectContainer* parent() const { return _parent; }
  DisplayObject* root();
  Stage* stage();
  void removeFromParent(bool dispose = false);

  // Drops listeners (and, for containers, disposes children); the object then draws nothing,
  // is never hit and its tweens end. Safe to call twice.
  virtual void dispose();
  bool isDisposed() const override { return _disposed; }

  // Draws into the painter with the world transform and alpha already combined into it.
  virtual void render(Painter& painter) = 0;
  // Visible with some alpha, not disposed: worth drawing.
  bool hasVisibleArea() const { return _visible && _alpha > 0 && !_disposed && _scaleX != 0 && _scaleY != 0; }
  // Where on the screen this object and its children drew in the last frame that walked them
  // (empty: nothing), kept by the stage's painter so a frame redraws only what changed.
  const Rectangle& drawnBounds() const { return _drawnBounds; }
  void setDrawnBounds(const Rectangle& bounds) { _drawnBounds = bounds; }
  // Whether what this object draws changed since it was last walked; clears the mark.
  bool takePictureChange() { return std::exchange(_pictureChanged, false); }

  std::shared_ptr<DisplayObject> sharedFromThis();

  bool getTweenProperty(std::string_view name, float& value) const override;
  bool setTweenProperty(std::string_view name, float value) override;

 protected:
  DisplayObject();
  EventDispatcher* bubbleParent() const override;
  void onListenerAdded(std::string_view type) override;

  // What this object draws differs from the last drawn frame; the stage it is on draws the next
  // one. Structural: a child came, left or moved, which may reorder the tree. Setters that change
  // nothing call neither.
  void notePictureChange(bool structural = false);
  // This object is leaving its tree: what it drew last is to be drawn over.
  void notePictureLoss();
  // Reach the root of the tree; the stage overrides them.
  virtual void onPictureChange(bool structural) {}
  virtual void onPictureLoss(const Rectangle& drawn) {}

 private:
  friend class DisplayObjectContainer;
  friend class Stage;
  void setParent(DisplayObjectContainer* parent) { _parent = parent; }
  void changeTransform(float& field, float value);
  float scaleForSize(float& scale, float size, bool across);

  float _x = 0, _y = 0, _pivotX = 0, _pivotY = 0, _scaleX = 1, _scaleY = 1;
  float _skewX = 0, _skewY = 0, _rotation = 0, _alpha = 1;
  bool _visible = true, _touchable = true, _useHandCursor = false, _disposed = false;
  bool _matrixDirty = true;
  bool _pictureChanged = true;  // a new object has never been drawn
  Rectangle _drawnBounds;
  bool _receivesFrames = false;  // has had an "frameTick" listener: the stage keeps it in its list
  BlendMode _blendMode = BlendMode::Auto;
  std::string _name;
  Matrix _matrix;
  DisplayObjectContainer* _parent = nullptr;
};

}  // namespace pelloria::platform
