#include "platform/display/TouchEvent.h"

namespace pelloria::platform {

TouchEvent::TouchEvent(std::vector<Touch> touches) : Event(TOUCH, true), _touches(std::move(touches)) {}

const Touch* TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase) const {
  const auto found = getTouches(target, phase);
  return found.empty() ? nullptr : found.front();
}

std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject* target, std::optional<TouchPhase> phase) const {
  std::vector<const Touch*> found;
  for (const Touch& touch : _touches)
    if ((!phase || touch.phase() == *phase) && touch.isTouching(target)) found.push_back(&touch);
  return found;
}

}  // namespace pelloria::platform
