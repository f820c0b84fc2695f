#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/FUEScript.h"

namespace pelloria {

class FUESweetMove;

// A tutorial script written as a table: on each trigger the rows of that trigger are tried in
// order against the overlay's section and step and their own condition, and the first that
// holds acts. The order of the rows is the order of the script's rules.
class FUETableScript : public FUEScript {
 public:
  enum class Trigger { TAP_THROUGH, HEADER_TOUCH, ANSWER, MERGING_END, RELEASE, UNDO, MAMA_MATCH, UPDATE };

  static constexpr int ANY = -1;

  struct Row {
    int section;  // or ANY
    int step;     // or ANY; a tap-through sees the step already raised
    Trigger trigger;
    std::function<bool(FUEUI&)> when;  // empty: always
    std::function<void(FUEUI&)> act;
  };

  FUETableScript(std::function<void(FUEUI&)> opener, std::vector<Row> rows);

  void onStart(FUEUI& fue) override;
  void onTapThrough(FUEUI& fue) override { run(Trigger::TAP_THROUGH, fue); }
  void onTouchDown(FUEUI& fue) override;
  void onAnswer(FUEUI& fue) override { run(Trigger::ANSWER, fue); }
  void onMergingSequenceFinish(FUEUI& fue) override { run(Trigger::MERGING_END, fue); }
  void onReleaseTileDragging(FUEUI& fue) override { run(Trigger::RELEASE, fue); }
  void onUndoLastMove(FUEUI& fue) override { run(Trigger::UNDO, fue); }
  void onMamaMatch(FUEUI& fue) override { run(Trigger::MAMA_MATCH, fue); }
  void update(FUEUI& fue, double) override { run(Trigger::UPDATE, fue); }

 private:
  void run(Trigger trigger, FUEUI& fue) const;

  std::function<void(FUEUI&)> _opener;
  std::vector<Row> _rows;
  // The move whose header a touch already answered: the header still counts as finished while
  // it slides out, and a second touch then must not run its step again.
  std::shared_ptr<const FUESweetMove> _headerAnsweredFor;
};

}  // namespace pelloria
