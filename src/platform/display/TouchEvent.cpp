/*
 * Carries a list of touches to listeners as a bubbling event; getTouch returns a pointer into that
 * list, not a copy.
 */
#include "platform/display/TouchEvent.h"

namespace pelloria::platform {

TouchEvent::TouchEvent(std::vector<Touch> touches) : Event(TOUCH, true), _touches(std::move(touches)) {}

const Touch* TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase) const {
  for (const Touch& touch : _touches)
    if ((!phase || touch.phase() == *phase) && touch.isTouching(target)) return &touch;
  return nullptr;
}

}  // namespace pelloria::platform
