/*
 * Tracks one pointer's position and phase, and answers which objects it concerns. The ancestor
 * chain is recorded once, at construction, and moveTo leaves it alone, so events keep their route
 * even when the target leaves the display tree.
 */
#include "platform/display/Touch.h"

#include "platform/display/DisplayObjectContainer.h"

namespace pelloria::platform {

namespace {

// Ordered from the target up to the root. Without a target the chain is empty but not null, which
// lets the other methods dereference it unchecked.
std::shared_ptr<const std::vector<std::weak_ptr<DisplayObject>>> chainOf(DisplayObject* target) {
  auto chain = std::make_shared<std::vector<std::weak_ptr<DisplayObject>>>();
  for (DisplayObject* node = target; node; node = node->parent()) chain->push_back(node->sharedFromThis());
  return chain;
}

}  // namespace

Touch::Touch(int id, TouchPhase phase, Point global, std::shared_ptr<DisplayObject> target)
    : _id(id), _phase(phase), _global(global), _previous(global), _target(target), _chain(chainOf(target.get())) {}

Point Touch::getLocation(DisplayObject* space) const { return space ? space->globalToLocal(_global) : _global; }

Point Touch::getPreviousLocation(DisplayObject* space) const {
  return space ? space->globalToLocal(_previous) : _previous;
}

bool Touch::isTouching(const DisplayObject* object) const {
  auto target = _target.lock();
  for (const DisplayObject* node = target.get(); node; node = node->parent())
    if (node == object) return true;
  for (const auto& link : *_chain)
    if (link.lock().get() == object) return true;
  return false;
}

void Touch::appendBubblePath(std::vector<std::shared_ptr<EventDispatcher>>& path) const {
  for (const auto& link : *_chain)
    if (auto node = link.lock()) path.push_back(std::move(node));
}

void Touch::moveTo(TouchPhase phase, Point global) {
  // Must come before _global is overwritten, or the previous position would equal the new one.
  _previous = _global;
  _global = global;
  _phase = phase;
}

}  // namespace pelloria::platform
