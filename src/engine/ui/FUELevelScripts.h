#pragma once

#include <memory>

namespace pelloria {

class FUEScript;

// The six tutorial scripts, each a table of rows over the overlay's section, step and trigger.
class FUELevelScripts {
 public:
  // The script of a tutorial id, or null for an id without one.
  static std::unique_ptr<FUEScript> create(int fueLevelID);

 private:
  static std::unique_ptr<FUEScript> level1();
  static std::unique_ptr<FUEScript> level2();
  static std::unique_ptr<FUEScript> movesCallout();
  static std::unique_ptr<FUEScript> introToUndoButton();
  static std::unique_ptr<FUEScript> introToMamaMatch();
  static std::unique_ptr<FUEScript> miniMamaAdvice();
};

}  // namespace pelloria
