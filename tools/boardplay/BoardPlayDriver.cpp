/*
 * Plays drags written as text on a PlayedBoard and reports the resulting position as text or JSON.
 * parseDrag() makes a Drag, and play() presses, moves and releases the finger, then ticks the
 * board until it is idle. press() leaves the finger's position in _fingerX and _fingerY for
 * release(), so a release belongs after the press of the same drag. Both reports build on cells(),
 * which reads the model afresh.
 */
#include "BoardPlayDriver.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <sstream>
#include <tuple>
#include <vector>

#include "engine/model/BoardModel.h"
#include "engine/model/BoardStats.h"
#include "engine/model/DragFollower.h"
#include "engine/model/GridGeometry.h"

namespace pelloria {
namespace {

constexpr char IDENTITY_DIGITS[] = "0123456789abcdefghijklmnopqrstuvwxyz";

struct Cell {
  char kind = '.';  // colour digit, 'w' wall, 'd' divisible, '.' empty, '#' not playable
  // Stays -1 where no tile lies.
  int identity = -1;
  bool isLocked = false;
  int glass = 0;
  int count = 0;  // toxins, or a wall's strength
};

// Read from the model alone: a tile's identity is its place in the model's list of tiles.
std::vector<std::vector<Cell>> cells(const BoardModel& model) {
  std::vector<int> identities;  // by tile id
  for (const auto& placed : model.tiles()) {
    // Tile ids index the table and may have gaps: tiles with ids 4 and 7 give identities[4] = 0
    // and identities[7] = 1, with -1 elsewhere.
    const auto id = static_cast<std::size_t>(placed.value.id);
    if (identities.size() <= id) identities.resize(id + 1, -1);
    // The pointer difference is the place in the list, which holds only because placed is a
    // reference into it and not a copy.
    identities[id] = static_cast<int>(&placed - model.tiles().data());
  }
  std::vector<std::vector<Cell>> rows(model.rows(), std::vector<Cell>(model.cols()));
  for (int row = 0; row < model.rows(); ++row) {
    for (int col = 0; col < model.cols(); ++col) {
      Cell& cell = rows[row][col];
      const BoardModel::Cell& here = *model.cell(col, row);
      if (!here.isPlayable) cell.kind = '#';
      // Read before the tile check, so an empty cell still shows its glass.
      cell.glass = here.glass;
      const BoardModel::PlacedTile* placed = model.tile(here.tile);
      if (!placed) continue;
      const TileValue& tile = placed->value;
      // Cells that refer to the same tile get the same identity, which shows how far a large tile
      // reaches.
      cell.identity = identities[static_cast<std::size_t>(tile.id)];
      const bool isWall = tile.kind == TileValue::Kind::Wall;
      cell.kind = isWall ? 'w' : tile.kind == TileValue::Kind::Divisible ? 'd' : static_cast<char>('0' + tile.color);
      // A wall is never marked as locked, whatever its isMovable says.
      cell.isLocked = !isWall && !tile.isMovable;
      cell.count = isWall ? tile.strength : tile.numToxins;
    }
  }
  return rows;
}

// Each token is six characters wide, which keeps the columns aligned. Colour 2, identity 40,
// locked, glass 1 and no toxins gives "214!10", as 40 is "14" in base 36; an empty cell without
// glass gives ".--.-0". Identities repeat from 1296 on, and counts above 9 show as '+'.
std::string token(const Cell& cell) {
  std::string text(1, cell.kind);
  if (cell.identity < 0) {
    text += "--";
  } else {
    text += IDENTITY_DIGITS[(cell.identity / 36) % 36];
    text += IDENTITY_DIGITS[cell.identity % 36];
  }
  text += cell.isLocked ? '!' : '.';
  text += cell.glass > 0 ? static_cast<char>('0' + cell.glass) : '-';
  text += cell.count > 9 ? '+' : static_cast<char>('0' + cell.count);
  return text;
}

template <class Array>
std::string list(const Array& values) {
  std::string text;
  for (const auto value : values) text += (text.empty() ? "" : ",") + std::to_string(value);
  return text;
}

}  // namespace

// "2,3:RRD!" presses column 2, row 3, goes right twice and down once, and releases in the undo
// area; a final '.' keeps the finger down instead. "2,3:" is a press without steps. error is set
// only when nothing is returned.
std::optional<BoardPlayDriver::Drag> BoardPlayDriver::parseDrag(std::string_view text, std::string& error) {
  Drag drag;
  if (text == "undo") {
    drag.isUndo = true;
    return drag;
  }
  const auto comma = text.find(',');
  const auto colon = text.find(':');
  const auto number = [](std::string_view part, int& value) {
    const auto [end, fault] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The number must fill its whole part, so "2x", an empty part and a negative value all fail.
    return fault == std::errc() && end == part.data() + part.size() && value >= 0;
  };
  // The position checks come first because the substr calls rely on them: with the comma behind
  // the colon, the length colon - comma - 1 would wrap around.
  if (comma == std::string_view::npos || colon == std::string_view::npos || comma > colon ||
      !number(text.substr(0, comma), drag.col) || !number(text.substr(comma + 1, colon - comma - 1), drag.row)) {
    error = "a drag is \"c,r:STEPS\" or \"undo\", not \"" + std::string(text) + "\"";
    return std::nullopt;
  }
  std::string_view steps = text.substr(colon + 1);
  // Only one suffix is taken off, so in "R!." the '!' is left over and rejected as a step.
  if (!steps.empty() && (steps.back() == '!' || steps.back() == '.')) {
    (steps.back() == '!' ? drag.releaseInUndoArea : drag.isHeld) = true;
    steps.remove_suffix(1);
  }
  for (char step : steps) {
    if (std::string_view("LRUD").find(step) == std::string_view::npos) {
      error = "a drag step is L, R, U or D, not '" + std::string(1, step) + "' in \"" + std::string(text) + "\"";
      return std::nullopt;
    }
  }
  drag.steps = steps;
  return drag;
}

void BoardPlayDriver::play(const Drag& drag, std::optional<std::pair<double, double>> releaseAt) {
  touch(drag, releaseAt);
  // A held drag is not settled, which leaves the board as it is with the finger still down.
  if (!drag.isHeld) settle();
}

// For an undo, press() does nothing and release() makes the undo call.
void BoardPlayDriver::touch(const Drag& drag, std::optional<std::pair<double, double>> releaseAt) {
  press(drag);
  if (!drag.isHeld) release(drag, releaseAt);
}

void BoardPlayDriver::press(const Drag& drag) {
  if (drag.isUndo) return;
  const GridGeometry& grid = _board->grid();
  const double d = grid.tileDiameter();
  // The half tile aims at the cell's centre: with gridX 36 and a diameter of 68, column 2 gives 36
  // + 2.5 * 68 = 206.
  _fingerX = grid.gridX() + (drag.col + 0.5) * d;
  _fingerY = grid.gridY() + (drag.row + 0.5) * d;
  _board->press(_fingerX, _fingerY);
  for (char step : drag.steps) {
    _fingerX += step == 'R' ? d : step == 'L' ? -d : 0;
    // y grows downwards, so D adds a tile and U takes one away.
    _fingerY += step == 'D' ? d : step == 'U' ? -d : 0;
    _board->move(_fingerX, _fingerY);
    // Each step, the last one included, is followed by the follower's step time, so the release
    // never comes at the same moment as a move.
    _board->wait(DragFollower::TIME_BETWEEN_STEPS);
  }
}

void BoardPlayDriver::release(const Drag& drag, std::optional<std::pair<double, double>> releaseAt) {
  if (drag.isUndo) {
    _board->undo();
    return;
  }
  double x = _fingerX;
  double y = _fingerY;
  const GridGeometry& grid = _board->grid();
  // One tile plus the margin above the grid's top edge, with x unchanged. An explicit releaseAt
  // replaces both coordinates.
  if (drag.releaseInUndoArea) y = grid.gridY() - DragFollower::UNDO_AREA_MARGIN - grid.tileDiameter();
  if (releaseAt) std::tie(x, y) = *releaseAt;
  _board->release(x, y);
}

// Returns the simulated seconds it took, 0 for a board already idle. The tick limit ends the loop
// for a board that never comes to rest, so a caller that needs idleness must still ask isIdle().
double BoardPlayDriver::settle() {
  int ticks = 0;
  while (!_board->isIdle() && ticks < MAX_SETTLE_TICKS) {
    _board->tick(TICK);
    ++ticks;
  }
  return ticks * TICK;
}

void BoardPlayDriver::run(double seconds) {
  // Rounding to whole ticks keeps a quotient just below a whole number from losing one. Unlike
  // settle(), this ticks on even when the board is idle.
  for (long ticks = std::lround(seconds / TICK); ticks > 0; --ticks) _board->tick(TICK);
}

// One line per row of tokens, then a line of statistics and a line of move counts; an empty
// refusal prints as "-" so that its field is never blank.
std::string BoardPlayDriver::text() const {
  std::ostringstream out;
  for (const auto& row : cells(_board->model())) {
    std::string line;
    for (const auto& cell : row) line += (line.empty() ? "" : " ") + token(cell);
    out << line << "\n";
  }
  const BoardStats& counts = _board->stats();
  out << "colours " << list(counts.numTilesOfColor()) << " sizes " << list(counts.numTilesOfSize())
      << " upright " << counts.numVerticalTiles() << " flat " << counts.numHorizontalTiles() << " glass "
      << counts.numGlass() << " toxins " << counts.numToxins() << " locked "
      << counts.numImmovableTiles() << " walls " << counts.numWalls() << "\n";
  const std::string_view refusal = _board->lastRefusal();
  out << "moves " << _board->movesMade() << " mama " << _board->mamaMatchesMade() << " refusal "
      << (refusal.empty() ? "-" : refusal) << " undo " << (_board->isUndoAvailable() ? "yes" : "no") << "\n";
  return out.str();
}

nlohmann::json BoardPlayDriver::json() const {
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& row : cells(_board->model())) {
    nlohmann::json line = nlohmann::json::array();
    for (const auto& cell : row) {
      // A braced list of pairs that each start with a string becomes a JSON object. The last key
      // depends on the kind, because count holds a wall's strength but other cells' toxins.
      line.push_back({{"kind", std::string(1, cell.kind)},
                      {"id", cell.identity},
                      {"locked", cell.isLocked},
                      {"glass", cell.glass},
                      {cell.kind == 'w' ? "strength" : "toxins", cell.count}});
    }
    rows.push_back(std::move(line));
  }
  const BoardStats& counts = _board->stats();
  return {{"cells", rows},
          {"stats",
           {{"colours", counts.numTilesOfColor()},
            {"sizes", counts.numTilesOfSize()},
            {"upright", counts.numVerticalTiles()},
            {"flat", counts.numHorizontalTiles()},
            {"glass", counts.numGlass()},
            {"toxins", counts.numToxins()},
            {"locked", counts.numImmovableTiles()},
            {"walls", counts.numWalls()}}},
          {"moves", _board->movesMade()},
          {"mamaMatches", _board->mamaMatchesMade()},
          {"refusal", std::string(_board->lastRefusal())},
          {"undoAvailable", _board->isUndoAvailable()}};
}

}  // namespace pelloria
