#pragma once

#include <memory>

#include "platform/display/Point.h"

namespace pelloria::platform {

class DisplayObject;

enum class TouchPhase { Hover, Began, Moved, Stationary, Ended };

// One finger (or the mouse) as the stage tracks it: its target is the object hit where it
// began, kept while the finger is down. The target is held weakly: removing or disposing it
// mid-gesture is fine, the touch then has no target.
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
  // Is `object` the target or one of its ancestors.
  bool isTouching(const DisplayObject* object) const;

  void moveTo(TouchPhase phase, Point global);

 private:
  int _id;
  TouchPhase _phase;
  Point _global;
  Point _previous;
  std::weak_ptr<DisplayObject> _target;
};

}  // namespace pelloria::platform
