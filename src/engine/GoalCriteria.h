#pragma once

#include "data/LevelDescription.h"

namespace pelloria {

// The running level's goals, one object for the whole run, refilled at every level build.
// The HUD's goal placards are built from it by the play screen.
class GoalCriteria {
 public:
  using Goals = LevelDescription::Goals;

  void setCriteria(const Goals& goals) { _goals = goals; }
  const Goals& goals() const { return _goals; }

 private:
  Goals _goals;
};

}  // namespace pelloria
