#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/objects/GridObject.h"
#include "platform/display/Sprite.h"

namespace pelloria::platform {
class DisplayObject;
class Image;
}  // namespace pelloria::platform

namespace pelloria {

class QorTextField;

// One goal placard of the HUD: a caption over the player's current value, followed by " / " and
// the target when the goal has one, with an icon beside the value for the goals that ask to
// clear something. It keeps nothing of the game but the value it wrote last, and bounces the
// value at every change.
class GoalCriterionTextField : public platform::Sprite {
 public:
  using ValueFunction = std::function<double()>;
  using TestFunction = std::function<bool()>;

  static constexpr double BACK_WIDTH = 160;
  static constexpr double BACK_HEIGHT = 100;
  static constexpr double CAPTION_WIDTH = 138;  // the back less 22
  static constexpr double BOUNCE_SCALE = 1.6;
  static constexpr double BOUNCE_TIME = 1.4;

  // Without a caption the goal's name is shown ("Mini Mamas" for Mama matches on levels whose
  // largest tile is 2 or smaller). A target of 0 shows no " / N".
  static std::shared_ptr<GoalCriterionTextField> create(const GridObject::Services& services, std::string goalName,
                                                        std::string caption,
                                                        std::shared_ptr<platform::DisplayObject> icon,
                                                        ValueFunction getCurrentValue,
                                                        TestFunction getIsCriteriaFulfilled, double goalValue);

  // Rewrites and bounces the value only when it changed.
  void updateLabel();
  bool checkIfFulfilled() const;
  void destroy();

  const std::shared_ptr<QorTextField>& nameLabel() const { return _nameLabel; }
  const std::shared_ptr<QorTextField>& valueLabel() const { return _valueLabel; }
  const std::shared_ptr<platform::Image>& back() const { return _back; }
  const std::shared_ptr<platform::DisplayObject>& iconSprite() const { return _iconSprite; }
  double goalValue() const { return _goalValue; }

  // The caption a goal name gets without one of its own.
  static std::string captionOf(const std::string& goalName, const GridGeometry& grid);

 private:
  GoalCriterionTextField(platform::TweenEngine& tweens, ValueFunction getCurrentValue,
                         TestFunction getIsCriteriaFulfilled, double goalValue);
  void build(const GridObject::Services& services, const std::string& caption,
             std::shared_ptr<platform::DisplayObject> icon);
  void placeIcon();
  void bounce();
  std::string labelSuffix() const;

  platform::TweenEngine& _tweens;
  std::shared_ptr<platform::Image> _back;
  std::shared_ptr<platform::Sprite> _contentLayer;
  std::shared_ptr<platform::DisplayObject> _iconSprite;
  std::shared_ptr<QorTextField> _nameLabel;
  std::shared_ptr<QorTextField> _valueLabel;
  double _goalValue;
  double _lastKnownEarnedValue = -1;
  ValueFunction getCurrentValue;
  TestFunction getIsCriteriaFulfilled;
};

}  // namespace pelloria
