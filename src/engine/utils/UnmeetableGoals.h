#pragma once

#include <string>
#include <vector>

#include "data/LevelDescription.h"

namespace pelloria {

// Why a level's goal can never be met in this game, one line each: without classic scoring the
// score stays 0 and every tile keeps its first generation.
class UnmeetableGoals {
 public:
  // Empty for goals that can be met.
  static std::vector<std::string> of(const LevelDescription::Goals& goals);
};

}  // namespace pelloria
