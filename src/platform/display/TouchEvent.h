#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/display/Touch.h"
#include "platform/events/Event.h"

namespace pelloria::platform {

// "touch", bubbling from a touch's target up to the stage. Carries the touches that changed
// in this step (copies, so a listener may keep them).
class TouchEvent : public Event {
 public:
  static constexpr const char* TOUCH = "touch";

  explicit TouchEvent(std::vector<Touch> touches);

  const std::vector<Touch>& touches() const { return _touches; }
  // Hands the list back once the event is over, for a sender that reuses its storage.
  std::vector<Touch> takeTouches() { return std::exchange(_touches, {}); }
  // The first touch on `target` (or a descendant) in that phase; any phase when none is given.
  const Touch* getTouch(const DisplayObject* target, std::optional<TouchPhase> phase = std::nullopt) const;
  bool interactsWith(const DisplayObject* target) const { return getTouch(target) != nullptr; }

 private:
  std::vector<Touch> _touches;
};

}  // namespace pelloria::platform
