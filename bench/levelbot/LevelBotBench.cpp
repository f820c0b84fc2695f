// Each player's games per second on one core, over a fixed set of shipped levels (one per zone
// and a bonus level), each on its own seed in turn; the level file is read once, as a survey
// reads it.
#include <benchmark/benchmark.h>

#include <array>

#include "LevelBot.h"
#include "data/LevelFile.h"

namespace pelloria {
namespace {

struct Pick {
  int level;
  bool isBonus;
};
constexpr std::array<Pick, 7> LEVELS = {{{20, false}, {40, false}, {60, false}, {90, false}, {110, false},
                                         {135, false}, {3, true}}};

void gamesOnOneCore(benchmark::State& state, LevelBot::Player player) {
  std::string error;
  const auto levels = ModelWorld::readLevels(std::string(PELLORIA_APPLICATION_DIR) + "/" + LevelFile::PATH, error);
  if (!levels) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::uint64_t seed = 1;
  std::size_t next = 0;
  std::int64_t moves = 0;
  for (auto _ : state) {
    const Pick pick = LEVELS[next];
    const auto game = LevelBot::play(
        {.world = {.levels = levels.get(), .level = pick.level, .isBonus = pick.isBonus, .seed = seed},
         .player = player});
    moves += game.movesUsed;
    benchmark::DoNotOptimize(game.won);
    if (++next == LEVELS.size()) {
      next = 0;
      ++seed;
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["moves/game"] = benchmark::Counter(static_cast<double>(moves) / state.iterations());
}

void BM_StrongGamesOnOneCore(benchmark::State& state) { gamesOnOneCore(state, LevelBot::Player::Strong); }
void BM_PersonGamesOnOneCore(benchmark::State& state) { gamesOnOneCore(state, LevelBot::Player::Person); }
BENCHMARK(BM_StrongGamesOnOneCore)->Unit(benchmark::kMillisecond)->Iterations(70);
BENCHMARK(BM_PersonGamesOnOneCore)->Unit(benchmark::kMillisecond)->Iterations(70);

}  // namespace
}  // namespace pelloria
