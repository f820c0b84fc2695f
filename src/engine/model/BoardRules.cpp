/*
 * Joins the parts where one rule needs several: the toxin share lives in the cascade's refill,
 * outside the model, so the undo record must carry both. Undoing does not recount, so stats keep
 * their earlier values.
 */
#include "engine/model/BoardRules.h"

namespace pelloria {

const BoardStats& BoardRules::recount() {
  _stats.resetAllValues();
  for (int col = 0; col < _model.cols(); ++col)
    for (int row = 0; row < _model.rows(); ++row) _stats.countGlass(_model.cell(col, row)->glass);
  for (const auto& placed : _model.tiles()) _stats.countTile(placed.value);
  return _stats;
}

void BoardRules::recordForUndo() {
  _undo.take(_model, _cascade.refill().toxinsRemaining(), _cascade.refill().toxinsPerNewTile());
}

void BoardRules::undo() {
  _undo.restore(_model);
  _cascade.refill().setToxinShare(_undo.toxinsRemaining(), _undo.toxinsPerNewTile());
}

}  // namespace pelloria
