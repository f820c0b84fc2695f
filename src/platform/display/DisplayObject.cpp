#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/DisplayCensus.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/display/TweenProperty.h"

namespace pelloria::platform {

namespace {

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

void DisplayObject::setX(float value) { _x = value; touchTransform(); }
void DisplayObject::setY(float value) { _y = value; touchTransform(); }
void DisplayObject::setPivotX(float value) { _pivotX = value; touchTransform(); }
void DisplayObject::setPivotY(float value) { _pivotY = value; touchTransform(); }
void DisplayObject::setScaleX(float value) { _scaleX = value; touchTransform(); }
void DisplayObject::setScaleY(float value) { _scaleY = value; touchTransform(); }
void DisplayObject::setScale(float value) { _scaleX = _scaleY = value; touchTransform(); }
void DisplayObject::setSkewX(float radians) { _skewX = normalizeAngle(radians); touchTransform(); }
void DisplayObject::setSkewY(float radians) { _skewY = normalizeAngle(radians); touchTransform(); }
void DisplayObject::setRotation(float radians) { _rotation = normalizeAngle(radians); touchTransform(); }
void DisplayObject::setAlpha(float value) { _alpha = std::clamp(value, 0.0f, 1.0f); }

float DisplayObject::width() { return getBounds(_parent).width; }
float DisplayObject::height() { return getBounds(_parent).height; }

void DisplayObject::setWidth(float value) {
  // Measured at scale 1 so that the new scale lands exactly on the asked width; a mirrored
  // object stays mirrored.
  const float sign = _scaleX < 0 ? -1.0f : 1.0f;
  setScaleX(sign);
  const float natural = width();
  if (natural != 0) setScaleX(sign * value / natural);
}

void DisplayObject::setHeight(float value) {
  const float sign = _scaleY < 0 ? -1.0f : 1.0f;
  setScaleY(sign);
  const float natural = height();
  if (natural != 0) setScaleY(sign * value / natural);
}

const Matrix& DisplayObject::transformationMatrix() {
  if (!_matrixDirty) return _matrix;
  // Scale, then skew, then rotate, then move so that the pivot lands on (x, y).
  const float a0 = _scaleX * std::cos(_skewY), b0 = _scaleX * std::sin(_skewY);
  const float c0 = -_scaleY * std::sin(_skewX), d0 = _scaleY * std::cos(_skewX);
  const float cosR = std::cos(_rotation), sinR = std::sin(_rotation);
  _matrix.a = cosR * a0 - sinR * b0;
  _matrix.b = sinR * a0 + cosR * b0;
  _matrix.c = cosR * c0 - sinR * d0;
  _matrix.d = sinR * c0 + cosR * d0;
  _matrix.tx = _x - _matrix.a * _pivotX - _matrix.c * _pivotY;
  _matrix.ty = _y - _matrix.b * _pivotX - _matrix.d * _pivotY;
  _matrixDirty = false;
  return _matrix;
}

namespace {

// Local space of `from` to the space of `ancestor` (null: past the root).
Matrix toAncestor(DisplayObject* from, const DisplayObject* ancestor) {
  Matrix result;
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
  const DisplayObject* common = commonAncestor(this, targetSpace);
  auto* target = const_cast<DisplayObject*>(targetSpace);
  return toAncestor(this, common).then(toAncestor(target, common).inverted());
}

Point DisplayObject::localToGlobal(Point local) { return getTransformationMatrix(nullptr).transform(local); }

Point DisplayObject::globalToLocal(Point global) {
  return getTransformationMatrix(nullptr).inverted().transform(global);
}

std::shared_ptr<DisplayObject> DisplayObject::hitTest(Point local, bool forTouch) {
  if (_disposed || (forTouch && (!_visible || !_touchable))) return nullptr;
  return getBounds(this).contains(local) ? sharedFromThis() : nullptr;
}

DisplayObject* DisplayObject::root() {
  DisplayObject* node = this;
  while (node->parent()) node = node->parent();
  return node;
}

Stage* DisplayObject::stage() { return dynamic_cast<Stage*>(root()); }

void DisplayObject::removeFromParent(bool dispose) {
  if (_parent) {
    _parent->removeChild(sharedFromThis(), dispose);
  } else if (dispose) {
    this->dispose();
  }
}

void DisplayObject::dispose() {
  _disposed = true;
  removeEventListeners();
}

std::shared_ptr<DisplayObject> DisplayObject::sharedFromThis() {
  return std::static_pointer_cast<DisplayObject>(weak_from_this().lock());
}

EventDispatcher* DisplayObject::bubbleParent() const { return _parent; }

namespace {

using Property = TweenProperty<DisplayObject>;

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
  return !_disposed && Property::write(TWEEN_PROPERTIES, name, *this, value);
}

}  // namespace pelloria::platform
