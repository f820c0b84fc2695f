#pragma once

#include <memory>

namespace pelloria::platform {
class DisplayObject;
}

namespace pelloria {

class QorTextField;

// What the goal criteria fill in of the goal banner while it builds: an icon first, for the
// goals that ask to clear something, then the goal's text.
class IGoalBannerPopup {
 public:
  virtual ~IGoalBannerPopup() = default;

  virtual std::shared_ptr<QorTextField> goalCriteriaText() const = 0;
  // The banner takes the icon into its own box; it is a new object at every call.
  virtual void acceptIconImageFromGoalCriteria(std::shared_ptr<platform::DisplayObject> icon) = 0;
};

}  // namespace pelloria
