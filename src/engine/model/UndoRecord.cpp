/*
 * Copies a board's tiles and glass out of the model and later builds them in again. The toxin
 * numbers are only kept for the caller to read; restore() does not apply them.
 */
#include "engine/model/UndoRecord.h"

#include "engine/model/BoardModel.h"

namespace pelloria {

void UndoRecord::clear() {
  _tiles.clear();
  _glass.clear();
  _toxinsRemaining = 0;
  _toxinsPerNewTile = 0;
}

void UndoRecord::take(const BoardModel& model, int toxinsRemaining, int toxinsPerNewTile) {
  clear();
  for (const auto& placed : model.tiles()) _tiles.push_back({placed.col, placed.row, placed.value});
  for (int col = 0; col < model.cols(); ++col)
    for (int row = 0; row < model.rows(); ++row)
      if (const int strength = model.cell(col, row)->glass; strength > 0) _glass.push_back({col, row, strength});
  _toxinsRemaining = toxinsRemaining;
  _toxinsPerNewTile = toxinsPerNewTile;
}

void UndoRecord::restore(BoardModel& model) const {
  while (!model.tiles().empty()) model.remove(model.tiles().back().value.id);
  // take() records only cells with glass, so all panes are cleared first; otherwise glass on the
  // other cells would stay.
  for (int col = 0; col < model.cols(); ++col)
    for (int row = 0; row < model.rows(); ++row) model.setGlass(col, row, 0);
  std::vector<int> replaced;
  for (const auto& placed : _tiles) model.put(placed.col, placed.row, placed.value, replaced);
  for (const auto& pane : _glass) model.setGlass(pane.col, pane.row, pane.strength);
}

}  // namespace pelloria
