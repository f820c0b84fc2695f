#pragma once

#include <memory>

#include "ui/LevelButton.h"

namespace pelloria {

// A bonus level of the grid's last page. It opens when every regular level of its zone has its
// hat and then shows the bonus level's own hat; while the zone's hat mode is open but hats are
// missing it counts them ("12/27"); before that it stands dimmed.
class BonusLevelButton : public LevelButton {
 public:
  static std::shared_ptr<BonusLevelButton> create() {
    return std::shared_ptr<BonusLevelButton>(new BonusLevelButton());
  }

  void initialize(const CommonManagers& managers, std::shared_ptr<LevelData> record, float left, float top,
                  float width, float height) override;
  void destroy() override;

  const std::shared_ptr<QorTextField>& hatsRequiredText() const { return _hatsRequiredText; }

 protected:
  BonusLevelButton() = default;

 private:
  void addOwnHat();
  void addHatCount(int earned, int needed);

  std::shared_ptr<QorTextField> _hatsRequiredText;
};

}  // namespace pelloria
