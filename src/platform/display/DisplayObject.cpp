/*
 * Implements the transform, change tracking and tree queries that display objects share. Setters
 * act only on a real change: they mark the cached matrix dirty where geometry is concerned and
 * send a note up to the root, where the stage reacts. The matrix is rebuilt on the next
 * transformationMatrix() call, and conversions between spaces chain these matrices along the
 * parent links. Code that writes a transform field directly must set _matrixDirty itself, as
 * scaleForSize() does.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/AssignChanged.h"
#include "platform/display/DisplayCensus.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/display/TweenProperty.h"

namespace pelloria::platform {

namespace {

// fmod keeps the sign and leaves a value between -2 pi and 2 pi, so a single correction is enough:
// 3 pi / 2 becomes -pi / 2.
float normalizeAngle(float radians) {
  constexpr float pi = std::numbers::pi_v<float>;
  radians = std::fmod(radians, 2 * pi);
  if (radians < -pi) radians += 2 * pi;
  if (radians > pi) radians -= 2 * pi;
  return radians;
}

}  // namespace

DisplayObject::DisplayObject() {
  if constexpr (DisplayCensus::ENABLED) DisplayCensus::enter(this);
}

DisplayObject::~DisplayObject() {
  if constexpr (DisplayCensus::ENABLED) DisplayCensus::leave(this);
}

void DisplayObject::changeTransform(float& field, float value) {
  if (!assignChanged(field, value)) return;
  _matrixDirty = true;
  notePictureChange();
}

void DisplayObject::setX(float value) { changeTransform(_x, value); }
void DisplayObject::setY(float value) { changeTransform(_y, value); }
void DisplayObject::setPivotX(float value) { changeTransform(_pivotX, value); }
void DisplayObject::setPivotY(float value) { changeTransform(_pivotY, value); }
void DisplayObject::setScaleX(float value) { changeTransform(_scaleX, value); }
void DisplayObject::setScaleY(float value) { changeTransform(_scaleY, value); }
void DisplayObject::setScale(float value) {
  changeTransform(_scaleX, value);
  changeTransform(_scaleY, value);
}
void DisplayObject::setSkewX(float radians) { changeTransform(_skewX, normalizeAngle(radians)); }
void DisplayObject::setSkewY(float radians) { changeTransform(_skewY, normalizeAngle(radians)); }
void DisplayObject::setRotation(float radians) { changeTransform(_rotation, normalizeAngle(radians)); }

void DisplayObject::setAlpha(float value) {
  // Clamping comes before the comparison, so setting 1.5 on an opaque object counts as no change.
  if (assignChanged(_alpha, std::clamp(value, 0.0f, 1.0f))) notePictureChange();
}

void DisplayObject::setVisible(bool value) {
  if (assignChanged(_visible, value)) notePictureChange();
}

void DisplayObject::setBlendMode(BlendMode mode) {
  if (assignChanged(_blendMode, mode)) notePictureChange();
}

void DisplayObject::notePictureChange(bool structural) {
  // The mark stays on this object until takePictureChange() reads it, so a change made off the
  // stage is not forgotten.
  _pictureChanged = true;
  root()->onPictureChange(structural);
}

// Must run while the parent link is still set: afterwards root() would be this object, and the
// stage would not hear of the loss.
void DisplayObject::notePictureLoss() { root()->onPictureLoss(_drawnBounds); }

float DisplayObject::width() { return getBounds(_parent).width; }
float DisplayObject::height() { return getBounds(_parent).height; }

float DisplayObject::scaleForSize(float& scale, float size, bool across) {
  // Measured at +-1 and put back before the caller sets the result, so asking for the size the
  // object already has changes nothing. A mirrored object stays mirrored; with nothing to
  // measure the scale becomes +-1.
  const float kept = scale, sign = scale < 0 ? -1.0f : 1.0f;
  // Written straight to the field, past changeTransform(), so the trial scale sends no picture
  // change.
  scale = sign;
  _matrixDirty = true;
  const float natural = across ? width() : height();
  scale = kept;
  // Measuring cached a matrix built with the trial scale, so it has to be rebuilt again.
  _matrixDirty = true;
  // An unrotated object 50 wide at scale 1, now at -2 and asked for a width of 200, gets -1 * 200
  // / 50 = -4.
  return natural != 0 ? sign * size / natural : sign;
}

void DisplayObject::setWidth(float value) { setScaleX(scaleForSize(_scaleX, value, true)); }
void DisplayObject::setHeight(float value) { setScaleY(scaleForSize(_scaleY, value, false)); }

const Matrix& DisplayObject::transformationMatrix() {
  if (!_matrixDirty) return _matrix;
  // Scale, then skew, then rotate, then move so that the pivot lands on (x, y).
  const float a0 = _scaleX * std::cos(_skewY), b0 = _scaleX * std::sin(_skewY);
  // (a0, b0) and (c0, d0) are the images of the local x and y axes after scale and skew; the
  // rotation below then turns both.
  const float c0 = -_scaleY * std::sin(_skewX), d0 = _scaleY * std::cos(_skewX);
  const float cosR = std::cos(_rotation), sinR = std::sin(_rotation);
  _matrix.a = cosR * a0 - sinR * b0;
  _matrix.b = sinR * a0 + cosR * b0;
  _matrix.c = cosR * c0 - sinR * d0;
  _matrix.d = sinR * c0 + cosR * d0;
  // Solved so that the pivot maps to (x, y). With scale 2, no rotation or skew, pivotX 10 and x
  // 100, tx is 100 - 2 * 10 = 80, and local 10 lands on 2 * 10 + 80 = 100.
  _matrix.tx = _x - _matrix.a * _pivotX - _matrix.c * _pivotY;
  _matrix.ty = _y - _matrix.b * _pivotX - _matrix.d * _pivotY;
  _matrixDirty = false;
  return _matrix;
}

namespace {

// Local space of `from` to the space of `ancestor` (null: past the root).
Matrix toAncestor(DisplayObject* from, const DisplayObject* ancestor) {
  Matrix result;
  // Stops before the ancestor's own matrix, since the result is in the ancestor's local space.
  // With null the root's matrix is included too.
  for (DisplayObject* node = from; node && node != ancestor; node = node->parent())
    result = result.then(node->transformationMatrix());
  return result;
}

int depthOf(const DisplayObject* node) {
  int depth = 0;
  for (; node; node = node->parent()) ++depth;
  return depth;
}

// Null when the two are in different trees. Walks without allocating: every leaf of a bounds
// query comes through here.
const DisplayObject* commonAncestor(const DisplayObject* a, const DisplayObject* b) {
  // The deeper node climbs first until both are equally deep; from depths 5 and 3 it takes two
  // steps. After that they step together and meet at the shared ancestor, or both reach null at
  // the same moment.
  int depthA = depthOf(a), depthB = depthOf(b);
  for (; depthA > depthB; --depthA) a = a->parent();
  for (; depthB > depthA; --depthB) b = b->parent();
  while (a != b) {
    a = a->parent();
    b = b->parent();
  }
  return a;
}

}  // namespace

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) {
  if (targetSpace == this) return {};
  if (!targetSpace) return toAncestor(this, nullptr);
  // Up from this object to the common ancestor, then down to the target through the inverse of its
  // own way up. Without a common ancestor both ways run past their roots, which treats the two
  // outer spaces as one.
  const DisplayObject* common = commonAncestor(this, targetSpace);
  // The cast is needed because transformationMatrix() may refresh the target's cached matrix.
  auto* target = const_cast<DisplayObject*>(targetSpace);
  return toAncestor(this, common).then(toAncestor(target, common).inverted());
}

Point DisplayObject::localToGlobal(Point local) { return getTransformationMatrix(nullptr).transform(local); }

Point DisplayObject::globalToLocal(Point global) {
  return getTransformationMatrix(nullptr).inverted().transform(global);
}

std::shared_ptr<DisplayObject> DisplayObject::hitTest(Point local, bool forTouch) {
  // Disposed objects are missed by every query, but invisible or untouchable ones only when
  // forTouch is set.
  if (_disposed || (forTouch && (!_visible || !_touchable))) return nullptr;
  return getBounds(this).contains(local) ? sharedFromThis() : nullptr;
}

DisplayObject* DisplayObject::root() {
  DisplayObject* node = this;
  while (node->parent()) node = node->parent();
  return node;
}

// Null when the topmost node is not a stage, which is how callers tell that the object is off the
// stage.
Stage* DisplayObject::stage() { return dynamic_cast<Stage*>(root()); }

void DisplayObject::removeFromParent(bool dispose) {
  if (_parent) {
    // The temporary shared_ptr keeps this object alive through the call, even if the parent held
    // the last other reference.
    _parent->removeChild(sharedFromThis(), dispose);
  } else if (dispose) {
    this->dispose();
  }
}

void DisplayObject::dispose() {
  // Noted on the first call only; a repeated call just drops listeners added since.
  if (!_disposed) notePictureChange();
  _disposed = true;
  removeEventListeners();
}

std::shared_ptr<DisplayObject> DisplayObject::sharedFromThis() {
  // Null while no shared_ptr owns the object, as in its constructor.
  return std::static_pointer_cast<DisplayObject>(weak_from_this().lock());
}

EventDispatcher* DisplayObject::bubbleParent() const { return _parent; }

void DisplayObject::onListenerAdded(std::string_view type) {
  if (type != Event::FRAME_TICK) return;
  // Set even off the stage, so an object that gains its listener before joining one can still be
  // recognised as a frame receiver.
  _receivesFrames = true;
  if (Stage* onStage = stage()) onStage->addFrameReceiver(*this);
}

namespace {

using Property = TweenProperty<DisplayObject>;

// Writes go through the public setters, so clamping, angle wrapping and change notes apply to
// tweens as well. "scale" reads scaleX alone but writes both: from scaleX 2 and scaleY 3 a tween
// starts at 2 and makes them equal on its first write.
constexpr Property TWEEN_PROPERTIES[] = {
    {"x", [](DisplayObject& o) { return o.x(); }, [](DisplayObject& o, float v) { o.setX(v); }},
    {"y", [](DisplayObject& o) { return o.y(); }, [](DisplayObject& o, float v) { o.setY(v); }},
    {"pivotX", [](DisplayObject& o) { return o.pivotX(); }, [](DisplayObject& o, float v) { o.setPivotX(v); }},
    {"pivotY", [](DisplayObject& o) { return o.pivotY(); }, [](DisplayObject& o, float v) { o.setPivotY(v); }},
    {"scaleX", [](DisplayObject& o) { return o.scaleX(); }, [](DisplayObject& o, float v) { o.setScaleX(v); }},
    {"scaleY", [](DisplayObject& o) { return o.scaleY(); }, [](DisplayObject& o, float v) { o.setScaleY(v); }},
    {"scale", [](DisplayObject& o) { return o.scaleX(); }, [](DisplayObject& o, float v) { o.setScale(v); }},
    {"rotation", [](DisplayObject& o) { return o.rotation(); }, [](DisplayObject& o, float v) { o.setRotation(v); }},
    {"skewX", [](DisplayObject& o) { return o.skewX(); }, [](DisplayObject& o, float v) { o.setSkewX(v); }},
    {"skewY", [](DisplayObject& o) { return o.skewY(); }, [](DisplayObject& o, float v) { o.setSkewY(v); }},
    {"alpha", [](DisplayObject& o) { return o.alpha(); }, [](DisplayObject& o, float v) { o.setAlpha(v); }},
    {"width", [](DisplayObject& o) { return o.width(); }, [](DisplayObject& o, float v) { o.setWidth(v); }},
    {"height", [](DisplayObject& o) { return o.height(); }, [](DisplayObject& o, float v) { o.setHeight(v); }},
};

}  // namespace

bool DisplayObject::getTweenProperty(std::string_view name, float& value) const {
  // Reading width or height may refresh the cached matrix; the object's state does not change.
  return Property::read(TWEEN_PROPERTIES, name, const_cast<DisplayObject&>(*this), value);
}

bool DisplayObject::setTweenProperty(std::string_view name, float value) {
  // A disposed object refuses writes, while getTweenProperty() still reads it.
  return !_disposed && Property::write(TWEEN_PROPERTIES, name, *this, value);
}

}  // namespace pelloria::platform
