#pragma once

#include <memory>
#include <vector>

#include "platform/display/Point.h"

namespace pelloria::platform {

class DisplayObject;
class EventDispatcher;

enum class TouchPhase { Hover, Began, Moved, Stationary, Ended };

// One finger (or the mouse) as the stage tracks it: its target is the object hit where it
// began, kept while the finger is down, with the chain of ancestors it had then. Both are held
// weakly: removing or disposing the target mid-gesture is fine, and the gesture still reaches
// the ancestors that are left (a target that removes itself on Began leaves Moved and Ended to
// them).
class Touch {
 public:
  Touch(int id, TouchPhase phase, Point global, std::shared_ptr<DisplayObject> target);

  int id() const { return _id; }
  TouchPhase phase() const { return _phase; }
  float globalX() const { return _global.x; }
  float globalY() const { return _global.y; }
  float previousGlobalX() const { return _previous.x; }
  float previousGlobalY() const { return _previous.y; }
  std::shared_ptr<DisplayObject> target() const { return _target.lock(); }
  // The position in the space of `space` (null: stage).
  Point getLocation(DisplayObject* space) const;
  Point getPreviousLocation(DisplayObject* space) const;
  // Is `object` the target or one of its ancestors, now or when the touch began.
  bool isTouching(const DisplayObject* object) const;
  // Appends the live part of the chain the touch began with, target first: where its events go.
  void appendBubblePath(std::vector<std::shared_ptr<EventDispatcher>>& path) const;

  void moveTo(TouchPhase phase, Point global);

 private:
  int _id;
  TouchPhase _phase;
  Point _global;
  Point _previous;
  std::weak_ptr<DisplayObject> _target;
  // Shared by the copies a touch event hands out.
  std::shared_ptr<const std::vector<std::weak_ptr<DisplayObject>>> _chain;
};

}  // namespace pelloria::platform
