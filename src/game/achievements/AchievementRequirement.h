#pragma once

#include "game/achievements/AchievementEffect.h"

namespace pelloria {

// One comparison of a rule's requirement list, "left OP right" with OP one of == >= > <= <.
// Any other shape has no operator and never passes.
class AchievementRequirement : public AchievementEffect {
 public:
  explicit AchievementRequirement(std::string_view item);

  bool check(const AchievementCounters& counters, const std::any& data) const;
};

}  // namespace pelloria
