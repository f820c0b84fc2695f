/*
 * Implements the common behaviour of native overlay objects: size through scale, tween access by
 * name, global bounds, hit tests and drawing. Drawing pushes the local matrix and alpha around
 * drawContent(), which subclasses fill in, while bounds are computed by walking the parent chain.
 * Changes are reported to the topmost object only.
 */
#include "platform/display/NativeDisplayObject.h"

#include <algorithm>

#include "platform/display/NativeContainer.h"
#include "platform/display/Painter.h"
#include "platform/display/TweenProperty.h"

namespace pelloria::platform {

void NativeDisplayObject::setAlpha(float value) { change(_alpha, std::clamp(value, 0.0f, 1.0f)); }

// Size is set through the scale: content 50 wide set to 100 gets scale 2. Empty content has no
// such scale, so the call is ignored.
void NativeDisplayObject::setWidth(float value) {
  if (contentWidth() != 0) setScaleX(value / contentWidth());
}

void NativeDisplayObject::setHeight(float value) {
  if (contentHeight() != 0) setScaleY(value / contentHeight());
}

// Climbs to the top of the tree and calls onChange() on that object alone; the objects in between
// are not told.
void NativeDisplayObject::noteChange() {
  NativeDisplayObject* node = this;
  while (node->_parent) node = node->_parent;
  node->onChange();
}

namespace {

using Property = TweenProperty<NativeDisplayObject>;

// Tween names mapped to accessors. Writing goes through the public setters, so their rules hold
// for tweens too: an alpha of 1.2 ends as 1.
constexpr Property NATIVE_TWEEN_PROPERTIES[] = {
    {"x", [](NativeDisplayObject& o) { return o.x(); }, [](NativeDisplayObject& o, float v) { o.setX(v); }},
    {"y", [](NativeDisplayObject& o) { return o.y(); }, [](NativeDisplayObject& o, float v) { o.setY(v); }},
    {"scaleX", [](NativeDisplayObject& o) { return o.scaleX(); },
     [](NativeDisplayObject& o, float v) { o.setScaleX(v); }},
    {"scaleY", [](NativeDisplayObject& o) { return o.scaleY(); },
     [](NativeDisplayObject& o, float v) { o.setScaleY(v); }},
    {"alpha", [](NativeDisplayObject& o) { return o.alpha(); }, [](NativeDisplayObject& o, float v) { o.setAlpha(v); }},
    {"width", [](NativeDisplayObject& o) { return o.width(); }, [](NativeDisplayObject& o, float v) { o.setWidth(v); }},
    {"height", [](NativeDisplayObject& o) { return o.height(); },
     [](NativeDisplayObject& o, float v) { o.setHeight(v); }},
};

}  // namespace

bool NativeDisplayObject::getTweenProperty(std::string_view name, float& value) const {
  // The table's getters take a non-const reference, hence the cast; reading only calls getters.
  return Property::read(NATIVE_TWEEN_PROPERTIES, name, const_cast<NativeDisplayObject&>(*this), value);
}

bool NativeDisplayObject::setTweenProperty(std::string_view name, float value) {
  return Property::write(NATIVE_TWEEN_PROPERTIES, name, *this, value);
}

void NativeDisplayObject::removeFromParent() {
  // The temporary shared_ptr keeps this object alive until removeChild() returns, even if the
  // parent held the last reference.
  if (_parent) _parent->removeChild(std::static_pointer_cast<NativeDisplayObject>(shared_from_this()));
}

Rectangle NativeDisplayObject::globalBounds() const {
  Matrix world = localMatrix();
  // The object's own matrix applies first, then each parent's outwards, so the order of the chain
  // matters.
  for (const NativeDisplayObject* node = _parent; node; node = node->_parent) world = world.then(node->localMatrix());
  return world.transformRect({0, 0, contentWidth(), contentHeight()});
}

std::shared_ptr<NativeDisplayObject> NativeDisplayObject::hitTest(Point global) {
  // Tests the axis-aligned global box, not the drawn shape.
  if (!_visible || !_touchable || !globalBounds().contains(global)) return nullptr;
  return std::static_pointer_cast<NativeDisplayObject>(shared_from_this());
}

std::shared_ptr<NativeDisplayObject> NativeDisplayObject::modalNode() {
  if (!_visible || !_modal) return nullptr;
  return std::static_pointer_cast<NativeDisplayObject>(shared_from_this());
}

void NativeDisplayObject::draw(Painter& painter) {
  if (!_visible || _alpha <= 0) return;
  if (_mask) {
    // The mask clips by its global bounding box, whatever its shape. The clip is set before the
    // state is pushed and lifted after it is popped.
    const Rectangle clip = _mask->globalBounds();
    painter.setClipRect(&clip);
  }
  painter.pushState(localMatrix(), _alpha, BlendMode::Normal);
  drawContent(painter);
  painter.popState();
  if (_mask) painter.setClipRect(nullptr);
}

}  // namespace pelloria::platform
