#pragma once

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/achievements/AchievementEffect.h"
#include "game/achievements/AchievementRequirement.h"

namespace pelloria {

// One "event" element of an achievement: when all its requirements pass, its effects run in
// order, each with everything it calls, before the next.
class AchievementEventHandler {
 public:
  explicit AchievementEventHandler(const pugi::xml_node& element);

  const std::string& name() const { return _name; }
  void handleEvent(AchievementTracker& tracker, AchievementCounters& counters, const std::any& data) const;
  void destroy();

 private:
  std::string _name;
  std::vector<std::unique_ptr<AchievementRequirement>> _requirements;
  std::vector<std::unique_ptr<AchievementEffect>> _effects;
};

}  // namespace pelloria
