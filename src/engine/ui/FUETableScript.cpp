#include "engine/ui/FUETableScript.h"

#include <utility>

#include "engine/FUESweetMove.h"
#include "engine/ui/FUEUI.h"

namespace pelloria {

FUETableScript::FUETableScript(std::function<void(FUEUI&)> opener, std::vector<Row> rows)
    : _opener(std::move(opener)), _rows(std::move(rows)) {}

void FUETableScript::onStart(FUEUI& fue) {
  if (_opener && !fue.isDestroyed()) _opener(fue);
}

// A header is answered once, by the first touch after its name has slid in.
void FUETableScript::onTouchDown(FUEUI& fue) {
  if (fue.isDestroyed() || !fue.isSweetMoveHeaderShowingFinished()) return;
  const auto move = fue.currentSweetMove();
  if (move == _headerAnsweredFor) return;
  _headerAnsweredFor = move;
  run(Trigger::HEADER_TOUCH, fue);
}

// A level that ended inside a hook has destroyed the overlay: nothing of it is touched then.
void FUETableScript::run(Trigger trigger, FUEUI& fue) const {
  if (fue.isDestroyed()) return;
  for (const auto& row : _rows) {
    if (row.trigger != trigger) continue;
    if (row.section != ANY && row.section != fue.currentFUESection()) continue;
    if (row.step != ANY && row.step != fue.currentFUEStep()) continue;
    if (row.when && !row.when(fue)) continue;
    row.act(fue);
    return;
  }
}

}  // namespace pelloria
