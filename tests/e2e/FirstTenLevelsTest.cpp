#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PlayScreenFixture.h"
#include "ShownPlay.h"
#include "constants/Colors.h"
#include "core/ui/QorTextField.h"
#include "data/LevelData.h"
#include "data/LevelsData.h"
#include "data/PlayerData.h"
#include "engine/Board.h"
#include "engine/objects/Tile.h"
#include "engine/ui/FUEUI.h"
#include "panels/GameOverPopup.h"
#include "panels/IntroPanel.h"
#include "panels/LevelSelectPanel.h"
#include "panels/OutOfMovesPopup.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/events/OwnedListener.h"
#include "platform/runtime/IRuntime.h"
#include "ui/LevelButton.h"
#include "ui/LevelButtonsContainer.h"
#include "ui/Narrator.h"

namespace pelloria {
namespace {

using namespace e2e;

// A tile as the player's chooser sees it.
struct Piece {
  int col, row, width, height, size, color;
  bool isMovable;
};

bool isPair(const Piece& a, const Piece& b) {
  if (a.color == Colors::SAND || a.color != b.color || a.size != b.size || a.width != b.width || a.height != b.height)
    return false;
  return (a.row == b.row && b.col == a.col + a.width && a.width <= a.height) ||
         (a.col == b.col && b.row == a.row + a.height && a.height <= a.width);
}

// The board after a one-cell drag of piece `moved` towards (dx, dy) as a player expects it: the
// tiles in front, all inside one strip as deep as the deepest of them, trade places with it.
// None where the board would not take the step.
std::optional<std::vector<Piece>> afterStep(const Board& board, std::vector<Piece> pieces, std::size_t moved, int dx,
                                            int dy) {
  const Piece p = pieces[moved];
  const auto owner = [&](int col, int row) {
    for (std::size_t i = 0; i < pieces.size(); ++i)
      if (col >= pieces[i].col && col < pieces[i].col + pieces[i].width && row >= pieces[i].row &&
          row < pieces[i].row + pieces[i].height)
        return static_cast<int>(i);
    return -1;
  };
  std::vector<int> front;
  int depth = 1;
  for (int c = p.col; c < p.col + p.width; ++c) {
    for (int r = p.row; r < p.row + p.height; ++r) {
      if (!board.model().isPlayable(c + dx, r + dy)) return std::nullopt;
      const int other = owner(c + dx, r + dy);
      if (other < 0 || other == static_cast<int>(moved)) continue;
      if (!pieces[other].isMovable) return std::nullopt;
      if (std::find(front.begin(), front.end(), other) == front.end()) front.push_back(other);
      depth = std::max(depth, dx != 0 ? pieces[other].width : pieces[other].height);
    }
  }
  const int along = dx != 0 ? p.width : p.height, across = dx != 0 ? p.height : p.width;
  if ((along + depth) * across > 2 * p.width * p.height) return std::nullopt;
  if (front.size() == 1 && pieces[front[0]].width * pieces[front[0]].height > p.width * p.height) return std::nullopt;
  const int stripLeft = dx > 0 ? p.col + p.width : dx < 0 ? p.col - depth : p.col;
  const int stripTop = dy > 0 ? p.row + p.height : dy < 0 ? p.row - depth : p.row;
  const int stripWidth = dx != 0 ? depth : p.width, stripHeight = dy != 0 ? depth : p.height;
  for (const int other : front) {
    const Piece& o = pieces[other];
    if (o.col < stripLeft || o.row < stripTop || o.col + o.width > stripLeft + stripWidth ||
        o.row + o.height > stripTop + stripHeight)
      return std::nullopt;
  }
  for (const int other : front) {
    pieces[other].col -= dx * along;
    pieces[other].row -= dy * along;
  }
  pieces[moved].col += dx * depth;
  pieces[moved].row += dy * depth;
  return pieces;
}

// What the pairs lined up are worth: two of the largest tiles (a Mama match) far above smaller
// ones; equal tiles a cell short of touching count a little.
double worth(const std::vector<Piece>& pieces, int maxTileSize) {
  double total = 0;
  for (const Piece& a : pieces) {
    for (const Piece& b : pieces) {
      if (isPair(a, b)) total += a.size >= maxTileSize ? 1000 : 10.0 * a.size * a.size;
      Piece near = b;
      for (const auto& [letter, step] : STEPS) {
        near.col = b.col + step.first;
        near.row = b.row + step.second;
        if (&a != &b && isPair(a, near)) total += a.size;
      }
    }
  }
  return total;
}

// The player's own move on a board without a script: the one-cell drag that lines up the most,
// the first of equals.
std::optional<Drag> bestDrag(const Board& board) {
  std::vector<Piece> pieces;
  for (const auto& tile : board.tiles())
    pieces.push_back({tile->col(), tile->row(), tile->gridWidth(), tile->gridHeight(), tile->size(), tile->myColor(),
                      tile->isMovable()});
  std::optional<Drag> best;
  double bestWorth = -1;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (!pieces[i].isMovable) continue;
    for (const auto& [letter, step] : STEPS) {
      const auto after = afterStep(board, pieces, i, step.first, step.second);
      if (!after) continue;
      if (const double value = worth(*after, board.geometry().maxTileSize()); value > bestWorth) {
        bestWorth = value;
        best = Drag{pieces[i].col, pieces[i].row, std::string(1, letter)};
      }
    }
  }
  return best;
}

// A new player's first ten levels on the whole game from a fresh store, through the runtime's
// touches on what the screen shows: the title's play button, the level's button, the goal
// banners, the tutorials' answer buttons, taps through their dialogues and headers, their drawn
// paths and borders, the end-of-level popups' buttons, and its own merges where nothing is shown.
// A lost level is played again. A picture of every new screen goes under the build folder, in
// first-play/. Only those frames are painted: painting all of them under the sanitizers would
// cost more than the game.
class FirstTenLevels : public PlayScreenFixture {
 protected:
  FirstTenLevels() { paints = true; }
  void SetUp() override {
    PlayScreenFixture::SetUp();
    usesShippedLevels = true;
    painting->events().addEventListener(platform::IRuntime::RENDER, _holdFrame);  // ahead of the stage's
    std::filesystem::remove_all(std::string(PELLORIA_BINARY_DIR) + "/" + FOLDER);
    std::filesystem::create_directories(std::string(PELLORIA_BINARY_DIR) + "/" + FOLDER);
  }
  // The stage painted as it stands, then saved.
  bool paintAndSave(const std::string& name) {
    _isPainting = true;
    painting->events().dispatchEventWith(platform::IRuntime::RENDER);
    _isPainting = false;
    return painting->save(name);
  }

  static constexpr const char* FOLDER = "first-play";
  static constexpr int LAST_LEVEL = 10;
  static constexpr int TRIES = 5;

  void press(platform::DisplayObject& button) {
    const auto bounds = button.getBounds(nullptr);
    tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
  }
  bool isWon(int level) const { return data().levelsData()->levels()[level]->didCompleteLevel(); }

  // What the player sees, in a word for the picture's name and in full to tell a new screen.
  std::pair<std::string, std::string> scene() const {
    std::string text;
    for (const auto& name : openPanels()) text += name + " ";
    const std::string last = openPanels().empty() ? "" : openPanels().back();
    const auto popup = top<GameOverPopup>();
    if (popup) return {popup->replayButton()->visible() ? "lost" : "won", text};
    if (last == "IntroPanel") return {"title", text};
    if (last == "LevelSelectPanel") return {"level-select", text};
    if (last == BANNER) return {"goal-banner", text};
    if (last == "OutOfMovesPopup") return {"out-of-moves", text};
    const auto play = screen();
    if (!play) return {"other", text};
    std::string word = "play";
    const auto note = [&](bool isShown, const char* what, const std::string& detail = "") {
      if (!isShown) return;
      word = what;
      text += std::string(" ") + what + " " + detail;
    };
    if (const auto fue = play->tutorial(); fue && data().isFUELevel()) {
      note(fue->currentSweetMove() != nullptr, "sweet-move");
      note(fue->narrator()->visible(), "says", fue->narrator()->speechText()->text());
      note(fue->sweetMoveHeaderLabel()->visible(), "header");
      note(fue->yesButton()->visible(), "asks");
    }
    note(data().areAllGoalsFulfilled(), "party");
    return {word, text + " level " + std::to_string(data().currentLevel())};
  }
  void shootIfNew() {
    const auto [word, text] = scene();
    if (text == _lastScene) return;
    _lastScene = text;
    char name[160];
    std::snprintf(name, sizeof name, "%s/%03d-level%02d-%s.png", FOLDER, ++_shots, data().currentLevel(), word.c_str());
    EXPECT_TRUE(paintAndSave(name));
  }

  // One thing a player does with what the screen shows now; false while there is nothing to do.
  bool act() {
    if (const auto title = top<IntroPanel>()) return press(*title->playButton()), true;
    if (const auto select = top<LevelSelectPanel>()) {
      const auto& buttons = select->levelButtonsContainer()->levelButtons();
      const auto at = buttons.at(data().playerData()->highestLevelAccessible() - 1)->localToGlobal({0, 0});
      tap(at.x, at.y);
      return true;
    }
    if (const auto outOfMoves = top<OutOfMovesPopup>()) return press(*outOfMoves->closeButton()), true;
    if (const auto popup = top<GameOverPopup>()) {
      const bool isLost = popup->replayButton()->visible();
      if (!isLost && data().currentLevel() >= LAST_LEVEL) return false;
      if (isLost) {
        EXPECT_LT(++_losses[data().currentLevel()], TRIES) << "level " << data().currentLevel() << " lost";
      }
      press(isLost ? *popup->replayButton() : *popup->nextButton());
      return true;
    }
    const auto play = screen();
    if (!play) return false;
    if (openPanels().back() == BANNER) return tap(), true;
    auto& board = *play->board();
    const auto fue = play->tutorial();
    const bool isTutorial = fue && data().isFUELevel();
    if (isTutorial && fue->yesButton()->visible()) {
      if (fue->timeSinceLastNewDialogue() < 1.6) return false;  // still popping in
      return press(*fue->yesButton()), true;
    }
    if (isTutorial && (fue->sweetMoveHeaderLabel()->visible() || fue->gameScrim()->visible())) {
      const bool isHeader = fue->sweetMoveHeaderLabel()->visible();
      if (isHeader ? !fue->isSweetMoveHeaderShowingFinished() : fue->timeSinceLastNewDialogue() < 1) return false;
      return tap(), true;
    }
    const bool isOutOfMoves = data().numMovesAllowed() > 0 && data().numMovesLeft() <= 0;  // 0 allowed: no limit
    if (!board.isIdle() || isOutOfMoves || data().areAllGoalsFulfilled()) return false;
    if (isTutorial && fue->currentSweetMove()) return followShownMove(*runtime, *fue, board);
    const auto move = data().fueLevelID() == FUEUI::LEVEL_LEVEL_1 ? mergeThroughSand(board) : bestDrag(board);
    if (!move) return false;
    drag(move->col, move->row, move->finger, 0);
    return true;
  }

  int _shots = 0;
  std::string _lastScene;
  std::map<int, int> _losses;
  bool _isPainting = false;
  platform::Listener _holdFrame = platform::makeListener([this](platform::Event& event) {
    if (!_isPainting) event.stopImmediatePropagation();
  });
};

TEST_F(FirstTenLevels, ANewPlayerWinsEachOfThemThroughWhatTheScreenShows) {
  startGame();
  shootIfNew();
  for (int step = 0; step < 3000 && !(isWon(LAST_LEVEL) && top<GameOverPopup>()); ++step) {
    runtime->advance(act() ? 300 : 200);
    shootIfNew();
    if (HasFailure()) break;
  }
  for (int level = 1; level <= LAST_LEVEL; ++level) EXPECT_TRUE(isWon(level)) << "level " << level << "; " << _lastScene;
}

}  // namespace
}  // namespace pelloria
