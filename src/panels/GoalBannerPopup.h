#pragma once

#include <memory>

#include "core/panels/BasePopup.h"
#include "engine/IGoalBannerPopup.h"
#include "platform/events/Listener.h"

namespace pelloria {

class QorTextField;

// The level's goal, slid in across the middle of the stage over a light veil as the level
// begins: "Goal:", the goal's text and, for goals that clear something, its icon. Any touch
// sends it off; it is centred on the stage itself, not on the design space.
class GoalBannerPopup : public BasePopup, public IGoalBannerPopup {
 public:
  static constexpr float BANNER_HEIGHT = 130;
  static constexpr float BANNER_WIDTH = 480;
  static constexpr const char* HEADER = "Goal:";

  using BasePopup::BasePopup;

  void resizeStageHandler() override;
  void appear() override;
  void disappear() override;
  void destroy() override;

  std::shared_ptr<QorTextField> goalCriteriaText() const override { return _goalCriteriaText; }
  void acceptIconImageFromGoalCriteria(std::shared_ptr<platform::DisplayObject> icon) override;

  const std::shared_ptr<platform::Sprite>& backSprite() const { return _backSprite; }
  const std::shared_ptr<QorTextField>& goalsHeaderText() const { return _goalsHeaderText; }
  const std::shared_ptr<platform::Sprite>& icon() const { return _icon; }

 protected:
  void buildElements() override;
  void positionElements() override;

 private:
  void buildBack();
  void onDisplayTouch(platform::Event& event);
  void removeIcon();
  void stopTweens();

  std::shared_ptr<platform::Sprite> _backSprite;
  std::shared_ptr<QorTextField> _goalsHeaderText;
  std::shared_ptr<QorTextField> _goalCriteriaText;
  std::shared_ptr<platform::Sprite> _icon;
  platform::Listener _onTouch;
};

}  // namespace pelloria
