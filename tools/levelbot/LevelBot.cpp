#include "LevelBot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <queue>
#include <random>
#include <set>
#include <string_view>
#include <vector>

#include "BoardPlayDriver.h"
#include "LevelDesignRules.h"
#include "data/LevelDescription.h"
#include "engine/model/BoardModel.h"
#include "engine/model/DragFollower.h"
#include "engine/model/TileValue.h"

namespace pelloria {
namespace {

// A tile where the board has it, as the screen shows it.
struct Piece {
  int id = 0;  // who it is, wherever a drag takes it
  int col = 0;
  int row = 0;
  int width = 1;
  int height = 1;
  int size = 1;
  int color = 0;
  bool isMovable = true;
  bool isWall = false;
  bool isDivisible = false;
  int toxins = 0;
};

struct View {
  std::vector<Piece> pieces;
  std::vector<int> glass;  // per cell, column-major
  std::vector<int> owner;  // piece index per cell, -1 for none
  std::vector<bool> playable;  // per cell
  int cols = 0;
  int rows = 0;

  int cell(int col, int row) const { return col * rows + row; }
  bool contains(int col, int row) const { return col >= 0 && row >= 0 && col < cols && row < rows; }
  std::size_t indexOf(const Piece& piece) const { return static_cast<std::size_t>(&piece - pieces.data()); }
  const Piece* at(int col, int row) const {
    if (!contains(col, row)) return nullptr;
    const int index = owner[cell(col, row)];
    return index < 0 ? nullptr : &pieces[index];
  }
};

// Fills `view` with the board as it stands, keeping the view's room from one look to the next.
void look(const BoardModel& model, View& view) {
  view.cols = model.cols();
  view.rows = model.rows();
  const int cells = view.cols * view.rows;
  view.pieces.clear();
  view.glass.assign(cells, 0);
  view.owner.assign(cells, -1);
  view.playable.assign(cells, false);
  for (const auto& placed : model.tiles()) {
    const TileValue& tile = placed.value;
    view.pieces.push_back({tile.id, placed.col, placed.row, tile.gridWidth, tile.gridHeight, tile.size, tile.color,
                           tile.isMovable, tile.kind == TileValue::Kind::Wall, tile.kind == TileValue::Kind::Divisible,
                           tile.numToxins});
    const Piece& piece = view.pieces.back();
    for (int c = piece.col; c < piece.col + piece.width; ++c)
      for (int r = piece.row; r < piece.row + piece.height; ++r)
        if (view.contains(c, r)) view.owner[view.cell(c, r)] = static_cast<int>(view.pieces.size()) - 1;
  }
  for (int col = 0; col < view.cols; ++col)
    for (int row = 0; row < view.rows; ++row) {
      const BoardModel::Cell* cell = model.cell(col, row);
      view.playable[view.cell(col, row)] = cell->isPlayable;
      view.glass[view.cell(col, row)] = cell->glass;
    }
}

View look(const BoardModel& model) {
  View view;
  look(model, view);
  return view;
}

bool canMatch(const Piece& piece) { return piece.color != 0 && !piece.isWall && !piece.isDivisible; }

// Two tiles that could merge, were they side by side.
bool isTwin(const Piece& a, const Piece& b) {
  return &a != &b && canMatch(a) && a.color == b.color && a.size == b.size && a.width == b.width &&
         a.height == b.height;
}

// Two equal tiles that touch along a whole side and make a tile the game has a shape for.
bool isPair(const Piece& a, const Piece& b) {
  if (!isTwin(a, b)) return false;
  const bool sideBySide = a.row == b.row && b.col == a.col + a.width && a.width <= a.height;
  const bool stacked = a.col == b.col && b.row == a.row + a.height && a.height <= a.width;
  return sideBySide || stacked;
}

// Cells between a tile and the nearest tile it could merge with; NO_TWIN for none.
constexpr int NO_TWIN = std::numeric_limits<int>::max();

int twinGap(const View& view, const Piece& piece) {
  int gap = NO_TWIN;
  for (const Piece& other : view.pieces)
    if (isTwin(piece, other)) gap = std::min(gap, std::abs(other.col - piece.col) + std::abs(other.row - piece.row));
  return gap;
}

struct Wants {
  int mamaMatches = 0;  // still to make
  bool glass = false;
  bool walls = false;
  bool toxins = false;
  bool immovables = false;
};

class Judge {
 public:
  Judge(const Wants& wants, int maxTileSize) : _wants(wants), _maxTileSize(maxTileSize) {}

  // How much the board would gain from the pairs now lined up, plus part of the best that one
  // swap of two small tiles could line up next (the board holds still until then, unless this
  // move makes a Mama match), plus a little for equal tiles that lie close, less a little for
  // twins that lie far from what the goals want broken; once the Mama matches asked for are made,
  // less what is left of the plan to free the locked tiles and the merges that block it.
  // Less `penalty`; none where that is sure to fall below `floor`: the dearest parts, the plan
  // and the look one swap ahead, are worked out only where at their best they could reach it.
  std::optional<double> score(const View& view, double penalty, double floor) {
    study(view);
    Parts parts{.pairs = linedUpValue(view), .bestSwap = swapCeiling(view), .potential = potential(view),
                .spread = spread(view), .lockPlan = 0, .clogging = clogging(view)};
    if (parts.total() - penalty < floor) return std::nullopt;
    parts.lockPlan = lockPlan(view);
    if (parts.total() - penalty < floor) return std::nullopt;
    parts.bestSwap = bestSwapValue(view);
    return parts.total() - penalty;
  }

  // What the pairs now lined up would gain: larger merges and Mama matches more, and what their
  // clearing breaks that the goals want.
  double pairsValue(const View& view) {
    study(view);
    return linedUpValue(view);
  }

 private:
  static constexpr double NEXT_MOVE_SHARE = 0.5;
  static constexpr double TARGET_SHARE = 0.3;
  static constexpr double GAP_SHARE = 0.05;  // per cell, of what the tile's merge would break
  static constexpr double LOCK_PULL = 10;  // per cell that the making of a locked tile's Mama match is away
  static constexpr double BLOCKED = 3;     // cells' worth of moving a large tile out of the way
  static constexpr double NO_PLAN = 20;   // cells: farther than any twin on a board can be
  static constexpr double UNKNOWN = -1;   // what a piece breaks, not yet worked out
  static constexpr int NO_COLOUR = -1;

  // The score's terms; the total grows with the look ahead and falls with the plan's steps, so a
  // ceiling of the one and nothing of the other bound it from above.
  struct Parts {
    double pairs = 0;
    double bestSwap = 0;
    double potential = 0;
    double spread = 0;
    double lockPlan = 0;
    double clogging = 0;
    double total() const {
      return pairs + NEXT_MOVE_SHARE * bestSwap + potential - spread - LOCK_PULL * lockPlan - clogging;
    }
  };

  // A board is looked at by every part of its score: what each piece's clearing would break is
  // worked out once, when first asked, and the pairs lined up are found once.
  void study(const View& view) {
    _breaks.assign(view.pieces.size(), UNKNOWN);
    lineUp(view);
    _isMapped = false;
  }

  void mapOnce(const View& view) {
    if (!_isMapped) mapCells(view);
    _isMapped = true;
  }

  // Per cell, with a border of nothing around the grid: the colour of the size-1 tile of one cell
  // that lies there, else NO_COLOUR (only such a tile can pair with a small tile), and what the
  // clearing of a tile on the cell (its glass) or beside it (a wall, a divisible tile) breaks.
  void mapCells(const View& view) {
    const auto cells = static_cast<std::size_t>((view.cols + 2) * (view.rows + 2));
    _smallColours.assign(cells, NO_COLOUR);
    _under.assign(cells, 0);
    _beside.assign(cells, 0);
    for (int col = 0; col < view.cols; ++col)
      for (int row = 0; row < view.rows; ++row) {
        const int here = bordered(view, col, row);
        if (view.glass[view.cell(col, row)] > 0) _under[here] = _wants.glass ? 45 : 3;
        const Piece* piece = view.at(col, row);
        if (!piece) continue;
        if (piece->isWall) _beside[here] = _wants.walls ? 40 : 4;
        else if (piece->isDivisible) _beside[here] = 12;
        if (piece->size == 1 && piece->width == 1 && piece->height == 1) _smallColours[here] = piece->color;
      }
  }

  static int bordered(const View& view, int col, int row) { return (col + 1) * (view.rows + 2) + row + 1; }

  double breaksOf(const View& view, std::size_t index) {
    double& known = _breaks[index];
    if (known == UNKNOWN) {
      mapOnce(view);
      known = pairValue(view, view.pieces[index]);
    }
    return known;
  }

  double linedUpValue(const View& view) {
    double total = 0;
    for (auto [a, b] : _pairs)
      total += breaksOf(view, a) + breaksOf(view, b) + mergeValue(view.pieces[a], view.pieces[b]);
    return total;
  }

  // At least the best swap's value: its two pairs, each of two size-1 tiles that break as much
  // as any on this board could, a toxin included, merging at the most such a merge is worth.
  double swapCeiling(const View& view) {
    mapOnce(view);
    double breaks = 0;
    double toxins = 0;
    const int column = view.rows + 2;
    for (int col = 0; col < view.cols; ++col)
      for (int row = 0; row < view.rows; ++row) {
        const int here = bordered(view, col, row);
        if (_smallColours[here] == NO_COLOUR) continue;
        breaks = std::max(breaks, static_cast<double>(_under[here] + _beside[here - 1] + _beside[here + 1] +
                                                      _beside[here - column] + _beside[here + column]));
        toxins = std::max(toxins, toxinValue(*view.at(col, row)));
      }
    const Piece small{};
    const Piece lockedSmall{.isMovable = false};
    return 2 * (2 * (breaks + toxins) + mergeValue(small, lockedSmall));
  }

  // The best pair that trading two neighbouring movable size-1 tiles would make.
  double bestSwapValue(const View& view) {
    mapOnce(view);
    double best = 0;
    for (const Piece& a : view.pieces) {
      if (!isSmallMover(a)) continue;
      for (const Piece* b : {view.at(a.col + 1, a.row), view.at(a.col, a.row + 1)}) {
        if (!b || !isSmallMover(*b) || b->color == a.color) continue;
        Piece movedA = a;
        Piece movedB = *b;
        std::swap(movedA.col, movedB.col);
        std::swap(movedA.row, movedB.row);
        best = std::max(best, pairsAround(view, movedA, a, *b) + pairsAround(view, movedB, a, *b));
      }
    }
    return best;
  }

  static bool isSmallMover(const Piece& piece) {
    return piece.isMovable && !piece.isWall && piece.size == 1 && piece.width == 1 && piece.height == 1;
  }

  // The best pair the moved tile would make with a neighbour that is not one of the swapped two.
  double pairsAround(const View& view, const Piece& moved, const Piece& first, const Piece& second) {
    double best = 0;
    const int here = bordered(view, moved.col, moved.row);
    for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      if (_smallColours[here + dc * (view.rows + 2) + dr] != moved.color) continue;
      const Piece* other = view.at(moved.col + dc, moved.row + dr);
      if (!other || other == &first || other == &second) continue;
      const bool before = dc < 0 || dr < 0;
      if (before ? isPair(*other, moved) : isPair(moved, *other))
        best = std::max(best,
                        pairValue(view, moved) + breaksOf(view, view.indexOf(*other)) + mergeValue(moved, *other));
    }
    return best;
  }

  double mergeValue(const Piece& a, const Piece& b) const {
    const int size = a.size + 1;
    const bool locked = !a.isMovable || !b.isMovable;
    if (size > _maxTileSize) return (_wants.mamaMatches > 0 ? 400 : 60) + (locked && _wants.immovables ? 300 : 0);
    return 8.0 * size * size + (locked && _wants.immovables ? 40.0 * size : 0);
  }

  // What clearing one tile of a pair breaks: the glass under it, the walls and divisible tiles
  // beside it, one of its toxins. A tile lies on the grid, so its sides lie on the grid's border
  // at the farthest.
  double pairValue(const View& view, const Piece& piece) const {
    double value = toxinValue(piece);
    const int column = view.rows + 2;
    const int topLeft = bordered(view, piece.col, piece.row);
    for (int dc = 0; dc < piece.width; ++dc) {
      const int top = topLeft + dc * column;
      value += _beside[top - 1] + _beside[top + piece.height];
      for (int dr = 0; dr < piece.height; ++dr) value += _under[top + dr];
    }
    for (int dr = 0; dr < piece.height; ++dr)
      value += _beside[topLeft - column + dr] + _beside[topLeft + piece.width * column + dr];
    return value;
  }

  // Equal tiles one cell apart in a line or diagonally touching: a next move may join them.
  // Larger tiles count more, as they are harder to bring together, and so do tiles whose merge
  // would reach the goals' glass, walls, toxins or locked tiles.
  double potential(const View& view) {
    double total = 0;
    for (std::size_t i = 0; i < view.pieces.size(); ++i) {
      const Piece& a = view.pieces[i];
      if (!canMatch(a)) continue;
      for (auto [dc, dr] : {std::pair{2, 0}, {0, 2}, {1, 1}, {1, -1}, {1, 0}, {0, 1}}) {
        const Piece* b = view.at(a.col + dc * a.width, a.row + dr * a.height);
        if (b && isTwin(a, *b))
          total += 2.0 * a.size * a.size + TARGET_SHARE * (breaksOf(view, i) + breaksOf(view, view.indexOf(*b)));
      }
    }
    return total;
  }

  // Each cell between a tile whose merge would break what the goals want (glass under it, a
  // wall beside it, its toxins) and its nearest twin costs a share of that: where no
  // pair is in sight, a drag that brings a twin toward what is left of the goals beats one that
  // goes nowhere. A tile without a twin counts as far as the board is wide and high.
  double spread(const View& view) {
    double total = 0;
    for (std::size_t i = 0; i < view.pieces.size(); ++i) {
      const Piece& piece = view.pieces[i];
      if (!canMatch(piece)) continue;
      // A tile whose merge breaks nothing costs nothing, however far its twin.
      if (const double breaks = breaksOf(view, i); breaks > 0)
        total += GAP_SHARE * breaks * std::min(twinGap(view, piece), view.cols + view.rows);
    }
    return total;
  }

  // While a locked tile that has grown is freed, a merge that is no Mama match only makes a large
  // tile that blocks the way of the small ones its twin is made of: it gains nothing but what it
  // breaks of the other goals. A lock still of size 1 finds its twin among the small tiles that
  // are everywhere, and merging freely brings it one sooner.
  double clogging(const View& view) const {
    if (!freeingLocks() || !hasGrownLock(view)) return 0;
    double total = 0;
    for (auto [a, b] : _pairs) {
      const Piece& first = view.pieces[a];
      const Piece& second = view.pieces[b];
      if (first.isMovable && second.isMovable && first.size < _maxTileSize) total += mergeValue(first, second);
    }
    return total;
  }

  static bool hasGrownLock(const View& view) {
    return std::any_of(view.pieces.begin(), view.pieces.end(),
                       [](const Piece& piece) { return !piece.isMovable && canMatch(piece) && piece.size > 1; });
  }

  // The Mama matches asked for are made and locked tiles are left: the game is theirs now (with
  // the Mama matches still to make, those lead and free space for the plan).
  bool freeingLocks() const { return _wants.immovables && _wants.mamaMatches == 0; }

  double toxinValue(const Piece& piece) const { return piece.toxins > 0 ? (_wants.toxins ? 60 : 5) : 0; }

  // The pairs lined up, each tile in one, by index.
  void lineUp(const View& view) {
    _pairs.clear();
    _paired.assign(view.pieces.size(), false);
    for (std::size_t i = 0; i < view.pieces.size(); ++i) {
      const Piece& a = view.pieces[i];
      for (const Piece* b : {view.at(a.col + a.width, a.row), view.at(a.col, a.row + a.height)}) {
        if (!b || _paired[i] || !isPair(a, *b)) continue;
        const std::size_t j = view.indexOf(*b);
        if (_paired[j]) continue;
        _paired[i] = _paired[j] = true;
        _pairs.emplace_back(i, j);
      }
    }
  }

  // A locked tile the goals want freed leaves only in a Mama match, so it has to grow: a careful
  // player brings a twin of it (the same colour, size and shape) to a side where the two merge,
  // or makes that twin there from two small tiles of its colour, whose merge then takes the lock
  // along; and it clears their way of tiles they cannot pass. The cells left to go, summed over
  // the locked tiles, from the side that is nearest.
  double lockPlan(const View& view) {
    if (!freeingLocks()) return 0;
    double total = 0;
    for (const Piece& lock : view.pieces) {
      if (lock.isMovable || !canMatch(lock)) continue;
      double cells = NO_PLAN;
      for (auto [col, row] : pairingSides(view, lock)) {
        waysTo(view, lock, col, row, _ways);
        for (const Piece& other : view.pieces)
          if (other.isMovable && isTwin(lock, other)) cells = std::min(cells, _ways[view.cell(other.col, other.row)]);
        if (lock.size == 2 && lock.width * lock.height == 2) {
          const Piece small{.width = 1, .height = 1};
          waysTo(view, small, col, row, _ways);
          waysTo(view, small, col + lock.width - 1, row + lock.height - 1, _otherWays);
          cells = std::min(cells, buildInPlace(view, lock, _ways, _otherWays));
        }
      }
      total += cells;
    }
    return total;
  }

  // Per top-left cell, what a tile of `shape`'s width and height there takes to reach the given
  // place, one step for each cell it moves: the cells it moves onto must be empty, hold small
  // tiles or tiles about to clear, or be one tile of its own shape that it trades places with;
  // else the step costs BLOCKED (what stands there has to go first). No way through holes,
  // walls and locked tiles.
  void waysTo(const View& view, const Piece& shape, int col, int row, std::vector<double>& cost) {
    const int w = shape.width;
    const int h = shape.height;
    const auto fits = [&](int c, int r) {
      for (int x = c; x < c + w; ++x)
        for (int y = r; y < r + h; ++y)
          if (!view.contains(x, y) || !view.playable[view.cell(x, y)]) return false;
      return true;
    };
    // The step onto the cells c..c+width-1, r..r+height-1 that a move brings under the tile.
    const auto onto = [&](int c, int r, int width, int height) {
      const Piece* only = nullptr;
      bool allSmall = true;
      bool isOne = true;
      for (int x = c; x < c + width; ++x)
        for (int y = r; y < r + height; ++y) {
          const int index = view.owner[view.cell(x, y)];
          if (index < 0 || _paired[index]) continue;
          const Piece& piece = view.pieces[index];
          if (!piece.isMovable || piece.isWall) return NO_PLAN;
          allSmall = allSmall && isSmallMover(piece);
          isOne = isOne && (!only || only == &piece);
          only = &piece;
        }
      const bool trades = only && isOne && only->col == c && only->row == r && only->width == width &&
                          only->height == height;
      return !only || allSmall || trades ? 1.0 : BLOCKED;
    };
    cost.assign(view.owner.size(), NO_PLAN);
    auto& next = _frontier;
    cost[view.cell(col, row)] = 0;
    next.emplace(0, view.cell(col, row));
    while (!next.empty()) {
      const auto [sofar, cell] = next.top();
      next.pop();
      if (sofar > cost[cell]) continue;
      const int c = cell / view.rows;
      const int r = cell % view.rows;
      // From each neighbouring place a move by one cell brings the tile here.
      for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        if (!fits(c - dc, r - dr)) continue;
        const double step = dc > 0   ? onto(c + w - 1, r, 1, h)
                            : dc < 0 ? onto(c, r, 1, h)
                            : dr > 0 ? onto(c, r + h - 1, w, 1)
                                     : onto(c, r, w, 1);
        const int from = view.cell(c - dc, r - dr);
        if (step < NO_PLAN && sofar + step < cost[from]) next.emplace(cost[from] = sofar + step, from);
      }
    }
  }

  // Two small tiles of the lock's colour on the two cells of a side make its twin there.
  static double buildInPlace(const View& view, const Piece& lock, const std::vector<double>& first,
                             const std::vector<double>& second) {
    double best = NO_PLAN;
    for (const Piece& a : view.pieces) {
      if (!isSmallOf(a, lock.color)) continue;
      for (const Piece& b : view.pieces)
        if (&b != &a && isSmallOf(b, lock.color))
          best = std::min(best, first[view.cell(a.col, a.row)] + second[view.cell(b.col, b.row)]);
    }
    return best;
  }

  static bool isSmallOf(const Piece& piece, int color) {
    return isSmallMover(piece) && canMatch(piece) && piece.color == color;
  }

  // Where a twin of `lock` would stand to merge with it: beside it for a tile no wider than high,
  // above or below it for one no higher than wide, on cells a tile can be moved to.
  static std::vector<std::pair<int, int>> pairingSides(const View& view, const Piece& lock) {
    std::vector<std::pair<int, int>> sides;
    const auto add = [&](int col, int row) {
      for (int c = col; c < col + lock.width; ++c)
        for (int r = row; r < row + lock.height; ++r) {
          if (!view.contains(c, r) || !view.playable[view.cell(c, r)]) return;
          if (const Piece* there = view.at(c, r); there && (!there->isMovable || there->isWall)) return;
        }
      sides.emplace_back(col, row);
    };
    if (lock.width <= lock.height) {
      add(lock.col - lock.width, lock.row);
      add(lock.col + lock.width, lock.row);
    }
    if (lock.height <= lock.width) {
      add(lock.col, lock.row - lock.height);
      add(lock.col, lock.row + lock.height);
    }
    return sides;
  }

  Wants _wants;
  int _maxTileSize;
  // What the board studied last holds: kept from one board to the next for their room.
  std::vector<double> _breaks;  // per piece, what its clearing breaks; UNKNOWN till asked
  std::vector<std::pair<std::size_t, std::size_t>> _pairs;  // lined up
  std::vector<bool> _paired;  // per piece, in one of _pairs: it is about to clear
  // See mapCells; drawn up for the board studied once asked for.
  bool _isMapped = false;
  std::vector<int> _smallColours;
  std::vector<int> _under;
  std::vector<int> _beside;
  std::vector<double> _ways;
  std::vector<double> _otherWays;
  std::priority_queue<std::pair<double, int>, std::vector<std::pair<double, int>>, std::greater<>> _frontier;
};

Wants wantsNow(const LevelDescription::Goals& goals, const PlayedBoard& board) {
  const BoardStats& counts = board.stats();
  return {std::max(0, goals.mamaMatches - board.mamaMatchesMade()), goals.doClearGlass && counts.numGlass() > 0,
          goals.doClearWalls && counts.numWalls() > 0, goals.doClearToxins && counts.numToxins() > 0,
          goals.doClearImmovableTiles && counts.numImmovableTiles() > 0};
}

// "" when every goal is met.
std::string goalsLeft(const LevelDescription::Goals& goals, const PlayedBoard& board) {
  std::string text;
  const auto add = [&text](bool isOpen, const std::string& what) {
    if (isOpen) text += (text.empty() ? "" : ", ") + what;
  };
  const Wants wants = wantsNow(goals, board);
  const BoardStats& counts = board.stats();
  add(goals.score > 0, "score");  // the board keeps no score: it stays 0
  add(wants.mamaMatches > 0, "mama " + std::to_string(wants.mamaMatches));
  add(goals.minTileScore > 0 && counts.lowestTileValue() < goals.minTileScore, "lowest tile");
  add(wants.glass, "glass " + std::to_string(counts.numGlass()));
  add(wants.walls, "walls " + std::to_string(counts.numWalls()));
  add(wants.toxins, "toxins " + std::to_string(counts.numToxins()));
  add(wants.immovables, "locked " + std::to_string(counts.numImmovableTiles()));
  return text;
}

bool sameCells(const View& a, const View& b) { return a.owner == b.owner; }

// What a player sees of a board: each cell's tile by colour, size and shape, whoever it is.
void sight(const View& view, std::vector<int>& cells) {
  cells.assign(view.owner.size(), -1);
  for (std::size_t cell = 0; cell < cells.size(); ++cell)
    if (const int index = view.owner[cell]; index >= 0) {
      const Piece& piece = view.pieces[index];
      cells[cell] = ((piece.color * 8 + piece.size) * 4 + piece.width) * 4 + piece.height;
    }
}

std::vector<BoardPlayDriver::Drag> candidateDrags(const View& view) {
  std::vector<BoardPlayDriver::Drag> drags;
  for (const Piece& piece : view.pieces) {
    if (!piece.isMovable || piece.isWall) continue;
    for (auto [step, dc, dr] : {std::tuple{'L', -1, 0}, {'R', 1, 0}, {'U', 0, -1}, {'D', 0, 1}}) {
      // The first step must stay on the grid for every cell of the tile.
      const int col = dc < 0 ? piece.col - 1 : dc > 0 ? piece.col + piece.width : piece.col;
      const int row = dr < 0 ? piece.row - 1 : dr > 0 ? piece.row + piece.height : piece.row;
      if (!view.contains(col, row)) continue;
      for (int length = 1; length <= LevelBot::LONGEST_DRAG; ++length)
        drags.push_back({.col = piece.col, .row = piece.row, .steps = std::string(length, step)});
    }
  }
  return drags;
}

const Piece* pieceOf(const View& view, int id) {
  for (const Piece& piece : view.pieces)
    if (piece.id == id) return &piece;
  return nullptr;
}

class Mover {
 public:
  Mover(ModelWorld& world, const LevelDescription::Goals& goals, std::uint64_t seed, LevelBot::Player player)
      : _driver(world.driver()),
        _goals(goals),
        _player(player),
        _taste(tasteSeed(seed)) {}

  const PlayedBoard& board() const { return _driver.board(); }

  // False when no drag moves anything.
  bool playOneMove() {
    const View now = look(_driver.board().model());
    Judge judge(wantsNow(_goals, _driver.board()), _driver.board().grid().maxTileSize());
    const auto drags = candidateDrags(now);
    const BoardPlayDriver::Drag* chosen =
        _player == LevelBot::Player::Strong ? strongest(now, judge, drags) : personal(now, judge, drags);
    if (!chosen) return false;
    _driver.play(*chosen);
    return true;
  }

 private:
  // The best of the drags offered; among equally good ones a player picks one on a whim, a
  // different one each game.
  class Pick {
   public:
    explicit Pick(std::mt19937_64& taste) : _taste(taste) {}
    void offer(const BoardPlayDriver::Drag& drag, double score) {
      if (score > _score + TIE) {
        _score = score;
        _drag = &drag;
        _ties = 1;
      } else if (score >= _score - TIE && _taste() % ++_ties == 0) {
        _drag = &drag;
      }
    }
    const BoardPlayDriver::Drag* drag() const { return _drag; }
    // A score below this changes nothing.
    double floor() const { return _score - TIE; }

   private:
    std::mt19937_64& _taste;
    const BoardPlayDriver::Drag* _drag = nullptr;
    double _score = -std::numeric_limits<double>::infinity();
    std::uint64_t _ties = 0;
  };

  // Hands every drag that moves something to `seen` with the board as it stands before release.
  template <class Seen>
  void tryEach(const View& now, const std::vector<BoardPlayDriver::Drag>& drags, Seen seen) {
    const BoardPlayDriver::Drag* refused = nullptr;
    for (const auto& drag : drags) {
      // A refused step ends the finger's way along that axis: a longer drag gets no further.
      if (refused && refused->col == drag.col && refused->row == drag.row && refused->steps[0] == drag.steps[0])
        continue;
      _driver.press(drag);
      look(_driver.board().model(), _after);
      _driver.release(drag, offTheGrid());
      if (sameCells(now, _after)) refused = &drag;
      else seen(drag, _after);
    }
  }

  const BoardPlayDriver::Drag* strongest(const View& now, Judge& judge,
                                         const std::vector<BoardPlayDriver::Drag>& drags) {
    sight(now, _sight);
    _seen.insert(_sight);
    Pick best(_taste);
    tryEach(now, drags, [&](const BoardPlayDriver::Drag& drag, const View& after) {
      sight(after, _sight);
      if (const auto score = judge.score(after, _seen.count(_sight) ? REVISIT : 0, best.floor()))
        best.offer(drag, *score);
    });
    return best.drag();
  }

  const BoardPlayDriver::Drag* personal(const View& now, Judge& judge,
                                        const std::vector<BoardPlayDriver::Drag>& drags) {
    const double before = judge.pairsValue(now);
    Pick merge(_taste);
    Pick toward(_taste);
    Pick any(_taste);
    tryEach(now, drags, [&](const BoardPlayDriver::Drag& drag, const View& after) {
      any.offer(drag, 0);
      if (const double gain = judge.pairsValue(after) - before; gain > TIE) {
        if (chance(LevelBot::Person::NOTICE)) merge.offer(drag, gain);
        return;
      }
      const Piece* held = now.at(drag.col, drag.row);
      const Piece* moved = pieceOf(after, held->id);
      if (moved && twinGap(after, *moved) < twinGap(now, *held)) toward.offer(drag, 0);
    });
    if (merge.drag()) return merge.drag();
    if (toward.drag() && !chance(LevelBot::Person::IDLE)) return toward.drag();
    return any.drag();
  }

  bool chance(double share) { return static_cast<double>(_taste() >> 11) * 0x1.0p-53 < share; }

  // Far outside the grid, where a release takes the whole drag back.
  std::pair<double, double> offTheGrid() const {
    const GridGeometry& grid = _driver.board().grid();
    return {grid.gridX() - 2 * DragFollower::UNDO_AREA_MARGIN, grid.gridY() - 2 * DragFollower::UNDO_AREA_MARGIN};
  }

  // Scores are sums of a few weighted counts: nearer than this, two drags are equally good.
  static constexpr double TIE = 1e-6;
  // A board it has had before leads where it led then: a careful player tries something new.
  static constexpr double REVISIT = 1000;

  // Its own draws, apart from the board's, so the whims tell nothing of the refills.
  static std::uint64_t tasteSeed(std::uint64_t seed) { return seed ^ 0x9e3779b97f4a7c15u; }

  BoardPlayDriver _driver;
  LevelDescription::Goals _goals;
  LevelBot::Player _player;
  std::mt19937_64 _taste;
  std::set<std::vector<int>> _seen;  // the boards the strong player has moved from
  View _after;              // a try's board, its room kept from one try to the next
  std::vector<int> _sight;  // a board as _seen holds it
};

}  // namespace

std::optional<LevelBot::Player> LevelBot::playerNamed(std::string_view name) {
  if (name == "strong") return Player::Strong;
  if (name == "person") return Player::Person;
  return std::nullopt;
}

LevelBot::Game LevelBot::play(const Options& options) {
  Game game;
  ModelWorld world(options.world);
  if (!world.error().empty()) {
    game.error = world.error();
    return game;
  }
  const LevelDescription::Goals& goals = world.level()->goals;
  Mover mover(world, goals, options.world.seed, options.player);
  const PlayedBoard& board = mover.board();
  game.goalsLeft = goalsLeft(goals, board);
  // Without goals, or on a tutorial board that starts without a tile that could match, only the
  // tutorial's script can bring the level to an end.
  const auto& colours = board.stats().numTilesOfColor();
  const bool hasColouredTile = std::any_of(colours.begin() + 1, colours.end(), [](int count) { return count > 0; });
  game.isScripted = !LevelDesignRules::hasGoals(goals) ||
                    (world.level()->fueLevelID != LevelDescription::NO_TUTORIAL && !hasColouredTile);
  if (game.isScripted) return game;
  const int cap = options.moveCap > 0 ? options.moveCap
                  : world.movesAllowed() > 0 ? world.movesAllowed()
                                             : UNLIMITED_CAP;
  while (!game.goalsLeft.empty() && board.movesMade() < cap && mover.playOneMove())
    game.goalsLeft = goalsLeft(goals, board);
  game.won = game.goalsLeft.empty();
  game.movesUsed = board.movesMade();
  return game;
}

}  // namespace pelloria
