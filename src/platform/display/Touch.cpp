#include "platform/display/Touch.h"

#include "platform/display/DisplayObjectContainer.h"

namespace pelloria::platform {

Touch::Touch(int id, TouchPhase phase, Point global, std::shared_ptr<DisplayObject> target)
    : _id(id), _phase(phase), _global(global), _previous(global), _target(target) {}

Point Touch::getLocation(DisplayObject* space) const { return space ? space->globalToLocal(_global) : _global; }

Point Touch::getPreviousLocation(DisplayObject* space) const {
  return space ? space->globalToLocal(_previous) : _previous;
}

bool Touch::isTouching(const DisplayObject* object) const {
  auto target = _target.lock();
  for (const DisplayObject* node = target.get(); node; node = node->parent())
    if (node == object) return true;
  return false;
}

void Touch::moveTo(TouchPhase phase, Point global) {
  _previous = _global;
  _global = global;
  _phase = phase;
}

}  // namespace pelloria::platform
