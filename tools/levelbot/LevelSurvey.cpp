/*
 * Plays each chosen level on each seed and collects one result per game. run() lists the levels,
 * expands them into a flat task list, lets worker threads draw tasks from a shared counter, and
 * sorts the results back to their levels after the threads have ended.
 */
#include "LevelSurvey.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "LevelBot.h"
#include "data/LevelFile.h"

namespace pelloria {
namespace {

struct Task {
  int level = 0;  // into the survey's list
  int seed = 1;
};

// The error is tested first, so a broken game is never counted as lost or scripted.
int outcome(const LevelBot::Game& game) {
  if (!game.error.empty()) return LevelSurvey::BROKEN;
  if (game.isScripted) return LevelSurvey::SCRIPTED;
  return game.won ? game.movesUsed : LevelSurvey::LOST;
}

}  // namespace

std::vector<LevelSurvey::Level> LevelSurvey::run(const LevelFile& file, const Options& options) {
  std::vector<Level> levels;
  const auto add = [&](bool isBonus, int index) {
    if (!options.only || options.only(isBonus, index)) levels.push_back({isBonus, index, {}});
  };
  // numLevels() is one past the last index, and index 0 is skipped.
  for (bool isBonus : {false, true})
    for (int index = 1; index < file.numLevels(isBonus); ++index) add(isBonus, index);
  // Grouped by level with seeds ascending; the last loop depends on this to keep moves in seed
  // order.
  std::vector<Task> tasks;
  for (int level = 0; level < static_cast<int>(levels.size()); ++level)
    for (int seed = 1; seed <= options.seeds; ++seed) tasks.push_back({level, seed});

  // Each game has a world of its own; a shared counter hands out the next task, and
  // the first failure stops the handing out and is raised once every worker has ended.
  std::vector<int> results(tasks.size(), 0);
  std::atomic<std::size_t> next = 0;
  std::exception_ptr failure;
  std::mutex failureGuard;
  const auto work = [&] {
    // The atomic increment gives each task to one worker, which writes only that task's slot in
    // `results`, so the slots need no lock.
    for (std::size_t task = next++; task < tasks.size(); task = next++) {
      const Level& level = levels[tasks[task].level];
      try {
        results[task] = outcome(LevelBot::play({.world = {.levels = &file,
                                                          .level = level.index,
                                                          .isBonus = level.isBonus,
                                                          .seed = static_cast<std::uint64_t>(tasks[task].seed)},
                                                .moveCap = options.moveCap,
                                                .player = options.player}));
      } catch (...) {
        const std::lock_guard lock(failureGuard);
        if (!failure) failure = std::current_exception();
        // Games already under way still finish; workers asking for another task find none.
        next = tasks.size();
      }
    }
  };
  std::vector<std::jthread> workers;
  for (int job = 0; job < std::max(1, options.jobs); ++job) workers.emplace_back(work);
  // Must come before `failure` and `results` are read, as both are read here without a lock.
  workers.clear();  // joins them
  if (failure) std::rethrow_exception(failure);
  for (std::size_t i = 0; i < tasks.size(); ++i) levels[tasks[i].level].moves.push_back(results[i]);
  return levels;
}

}  // namespace pelloria
