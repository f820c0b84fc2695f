/*
 * Holds what a check decided until the clear carries it out. queue() collects tile ids and new
 * tiles, clear() removes the old ones and gathers broken pieces, and addAll() then places
 * everything new, so that the cells are free by that time.
 */
#include "engine/model/BoardClearing.h"

#include "engine/model/BoardDamage.h"

namespace pelloria {

void BoardClearing::queue(const MergeEvent& merge, const GridGeometry& grid) {
  for (const auto& part : merge.parts) _toClear.push_back(part.id);
  if (merge.isMamaMatch) return;
  const TileValue& made = merge.made;
  _toAdd.push_back({merge.col, merge.row,
                    TileValue::make(TileValue::Kind::Regular, made.color, made.size, made.isVertical, made.generation,
                                    made.isMovable, made.numToxins, grid)});
  // Marks where made tiles end and pieces begin, since the damage step appends to the same list.
  _numMade = _toAdd.size();
}

void BoardClearing::forget() {
  _toClear.clear();
  _toAdd.clear();
  _numMade = 0;
}

void BoardClearing::clear(BoardModel& model, const GridGeometry& grid, bool withDamage,
                          std::vector<ClearEvent>& events) {
  BoardDamage damage(model, grid);
  for (const int id : _toClear) {
    // An id queued twice, or a tile already removed, is handled once and then skipped.
    if (!model.tile(id)) continue;
    if (withDamage) {
      _hits.clear();
      damage.dealAround(id, _hits, _toAdd);
      events.insert(events.end(), _hits.begin(), _hits.end());
    }
    const BoardModel::PlacedTile& tile = *model.tile(id);  // the hits may have moved it in the list
    // The event copies the tile before remove(), because the reference points into the model.
    events.emplace_back(TileClearedEvent{id, tile.col, tile.row, tile.value});
    model.remove(id);
  }
  _toClear.clear();
  addAll(model, events);
}

void BoardClearing::addAll(BoardModel& model, std::vector<ClearEvent>& events) {
  for (std::size_t k = 0; k < _toAdd.size(); ++k) {
    const PlacedValue& placed = _toAdd[k];
    TileAddedEvent added{.source = k < _numMade ? TileAddedEvent::Source::Made : TileAddedEvent::Source::Piece,
                         .col = placed.col, .row = placed.row, .value = placed.value};
    added.id = model.put(placed.col, placed.row, placed.value, added.replaced);
    // A tile that could not be placed still produces an event, with NO_TILE as its id.
    if (added.id != BoardModel::NO_TILE) added.value.id = added.id;
    events.emplace_back(std::move(added));
  }
  _toAdd.clear();
  _numMade = 0;
}

}  // namespace pelloria
