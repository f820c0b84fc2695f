#include "LevelSurvey.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "LevelBot.h"
#include "data/LevelFile.h"

namespace pelloria {
namespace {

struct Task {
  int level = 0;  // into the survey's list
  int seed = 1;
};

int outcome(const LevelBot::Game& game) {
  if (!game.error.empty()) return LevelSurvey::BROKEN;
  if (game.isScripted) return LevelSurvey::SCRIPTED;
  return game.won ? game.movesUsed : LevelSurvey::LOST;
}

// Results live in memory that every worker shares; a shared counter hands out the next task.
class SharedResults {
 public:
  explicit SharedResults(std::size_t count) : _bytes((count + 1) * sizeof(int)) {
    void* memory = mmap(nullptr, _bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::runtime_error("cannot share memory with the workers");
    _values = static_cast<int*>(memory);
    std::fill(_values, _values + count + 1, 0);
  }
  ~SharedResults() { munmap(_values, _bytes); }
  SharedResults(const SharedResults&) = delete;
  SharedResults& operator=(const SharedResults&) = delete;

  int takeNext() { return __atomic_fetch_add(&_values[0], 1, __ATOMIC_SEQ_CST); }
  int& at(std::size_t task) { return _values[task + 1]; }

 private:
  std::size_t _bytes;
  int* _values;
};

}  // namespace

std::vector<LevelSurvey::Level> LevelSurvey::run(const LevelFile& file, const Options& options) {
  std::vector<Level> levels;
  const auto add = [&](bool isBonus, int index) {
    if (!options.only || options.only(isBonus, index)) levels.push_back({isBonus, index, {}});
  };
  for (bool isBonus : {false, true})
    for (int index = 1; index < file.numLevels(isBonus); ++index) add(isBonus, index);
  std::vector<Task> tasks;
  for (int level = 0; level < static_cast<int>(levels.size()); ++level)
    for (int seed = 1; seed <= options.seeds; ++seed) tasks.push_back({level, seed});

  SharedResults results(tasks.size());
  const auto work = [&] {
    for (int next = results.takeNext(); next < static_cast<int>(tasks.size()); next = results.takeNext()) {
      const Task& task = tasks[next];
      const Level& level = levels[task.level];
      results.at(next) = outcome(LevelBot::play({.world = {.applicationDirectory = options.applicationDirectory,
                                                           .level = level.index,
                                                           .isBonus = level.isBonus,
                                                           .seed = static_cast<std::uint64_t>(task.seed)},
                                                 .moveCap = options.moveCap,
                                                 .player = options.player}));
    }
  };
  std::vector<pid_t> workers;
  for (int job = 0; job < std::max(1, options.jobs); ++job) {
    const pid_t pid = fork();
    if (pid == 0) {
      work();
      _exit(0);
    }
    if (pid < 0) throw std::runtime_error("cannot start a worker process");
    workers.push_back(pid);
  }
  for (pid_t pid : workers) {
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("a worker process failed");
  }
  for (std::size_t i = 0; i < tasks.size(); ++i) levels[tasks[i].level].moves.push_back(results.at(i));
  return levels;
}

}  // namespace pelloria
