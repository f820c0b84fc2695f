#include "platform/display/NativeDisplayObject.h"

#include <algorithm>

#include "platform/display/NativeContainer.h"
#include "platform/display/Painter.h"

namespace pelloria::platform {

void NativeDisplayObject::setAlpha(float value) { _alpha = std::clamp(value, 0.0f, 1.0f); }

void NativeDisplayObject::removeFromParent() {
  if (_parent) _parent->removeChild(std::static_pointer_cast<NativeDisplayObject>(shared_from_this()));
}

Rectangle NativeDisplayObject::globalBounds() const {
  Matrix world = localMatrix();
  for (const NativeDisplayObject* node = _parent; node; node = node->_parent) world = world.then(node->localMatrix());
  return world.transformRect({0, 0, contentWidth(), contentHeight()});
}

void NativeDisplayObject::draw(Painter& painter) {
  if (!_visible || _alpha <= 0) return;
  if (_mask) {
    const Rectangle clip = _mask->globalBounds();
    painter.setClipRect(&clip);
  }
  painter.pushState(localMatrix(), _alpha, BlendMode::Normal);
  drawContent(painter);
  painter.popState();
  if (_mask) painter.setClipRect(nullptr);
}

}  // namespace pelloria::platform
