#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "BoardPlayDriver.h"
#include "core/common/SeededRandomSource.h"
#include "engine/model/BoardGame.h"
#include "engine/model/BoardGameListener.h"
#include "engine/model/BoardGameQuestions.h"
#include "engine/model/GridGeometry.h"

namespace pelloria {

class LevelFile;
struct LevelDescription;

// A level played on the board's model alone: one board's grid and game on a level of a level
// file read once and shared, with seeded rule draws and the running level's counts. It needs no
// stage, pictures, store or data manager, so worlds play side by side in threads.
class ModelWorld {
 public:
  struct Options {
    const LevelFile* levels = nullptr;  // read-only here; it outlives the world
    int level = 1;
    bool isBonus = false;
    bool isHardMode = false;
    std::uint64_t seed = 1;
  };

  // The level file at `path` as the game reads it, or null with the reason in `error`.
  static std::shared_ptr<const LevelFile> readLevels(const std::string& path, std::string& error);

  explicit ModelWorld(const Options& options);
  ModelWorld(const ModelWorld&) = delete;
  ModelWorld& operator=(const ModelWorld&) = delete;

  // "" when the level was built, else why not ("level 12: ...").
  const std::string& error() const { return _error; }
  // The game on another level of the same file, its counts from 0; the draws go on.
  void startLevel(int level);
  // The record of the level built; null when it could not be.
  const LevelDescription* level() const { return _level; }
  // The level's move limit in the world's mode; 0 for none.
  int movesAllowed() const;
  BoardGame& game() { return _board->game; }
  const BoardGame& game() const { return _board->game; }
  // A driver of the game as it is now, until the next start.
  BoardPlayDriver driver();

 private:
  // The running level as a tool plays it: no tutorial section or scripted drag is ever on, the
  // level is never won while it cascades and nothing keeps a score.
  class Level final : public BoardGameQuestions {
   public:
    bool isPostGame() const override { return false; }
    LessonRules::Lesson lesson() const override { return _lesson; }
    int tutorialSection() const override { return 0; }
    std::optional<SweetMove> sweetMove() const override { return std::nullopt; }
    double score() const override { return 0; }
    int movesMade() const override { return _moves; }
    void setMovesMade(int moves) override { _moves = moves; }
    int mamaMatchesMade() const override { return _mamaMatches; }
    void setMamaMatchesMade(int made) override { _mamaMatches = made; }

    void start(LessonRules::Lesson lesson);

   private:
    LessonRules::Lesson _lesson = LessonRules::Lesson::None;
    int _moves = 0;
    int _mamaMatches = 0;
  };

  // One level's board: a new grid and game for each start, as the screen makes a new board.
  struct Table {
    explicit Table(ModelWorld& world)
        : game(grid, [&world] { return world._random.next(); }, world._silence, world._running) {}
    GridGeometry grid;
    BoardGame game;
  };

  Options _options;
  std::string _error;
  SeededRandomSource _random;  // the rules' draws
  BoardGameListener _silence;  // a tool reads the model, not the events
  Level _running;
  std::unique_ptr<Table> _board;
  const LevelDescription* _level = nullptr;
};

}  // namespace pelloria
