#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include "app/AndroidApplicationStarter.h"
#include "core/CommonManagers.h"
#include "core/app/Application.h"
#include "core/common/SeededRandomSource.h"
#include "core/eventbus/IQorEventBus.h"
#include "data/DataManager.h"
#include "engine/Board.h"
#include "engine/GamePanel.h"
#include "events/GameFlowEvent.h"
#include "game/Game.h"
#include "game/GameFlowDirector.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {
namespace {

// A shipped 7 x 8 level with no holes, its random cells drawn from a fixed seed.
constexpr int LEVEL = 93;

// The stores of the run, removed at exit.
struct DataFolder {
  DataFolder() { setenv("PELLORIA_DATA_DIR", path.c_str(), 1); }
  ~DataFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("pelloria-bench-playscreen-" + std::to_string(getpid()));
};

// The whole game on the headless runtime, whose stage paints with the counting null backend,
// with a level of the built application folder open and settled after its build. A process
// starts the game once, so every run of the benchmark shares it.
struct OpenLevel {
  static OpenLevel& shared() {
    static DataFolder folder;
    static auto* level = new OpenLevel();  // kept to the end: the game's services outlive statics
    return *level;
  }

  OpenLevel() {
    GamePanel::boardRandom = &random;
    starter->onAddedToStage();
    for (int frame = 0; frame < 600 && !game(); ++frame) runtime->runFrames(1);
    if (!game()) return;
    CommonManagers::instance()->dataManager()->setCurrentLevel(LEVEL);
    GameFlowEvent open(GameFlowEvent::OPEN_GAME_PANEL);
    CommonManagers::instance()->eventBus()->dispatchDisplayEvent(open);
    runtime->advance(3000);
    for (const auto& panel : game()->gameFlowDirector()->activePanels())
      if (auto found = std::dynamic_pointer_cast<GamePanel>(panel)) screen = found;
  }
  std::shared_ptr<Game> game() const {
    return starter->application() ? std::dynamic_pointer_cast<Game>(starter->application()->game()) : nullptr;
  }

  SeededRandomSource random{5};
  std::shared_ptr<platform::HeadlessRuntime> runtime = std::make_shared<platform::HeadlessRuntime>(
      platform::HeadlessRuntime::Options{.stage = {480, 762}, .applicationDirectory = PELLORIA_APPLICATION_DIR});
  std::shared_ptr<AndroidApplicationStarter> starter = std::make_shared<AndroidApplicationStarter>(runtime);
  std::shared_ptr<GamePanel> screen;
};

// One frame of play: the tweens and the board each step one 30 ms tick, then the stage paints.
void PlayScreenFrame7x8(benchmark::State& state) {
  OpenLevel& level = OpenLevel::shared();
  if (!level.screen || !level.screen->board() || !level.screen->stage()) {
    state.SkipWithError("the level did not open");
    return;
  }
  const auto& board = level.screen->board();
  platform::Stage& stage = *level.screen->stage();
  double now = 0;
  for (auto _ : state) {
    now += 0.03;
    platform::TweenEngine::shared().advanceTime(0.03);
    board->update(now, 0.03);
    stage.renderFrame();
  }
  state.counters["drawCalls/frame"] = stage.painter().drawCalls();
  state.counters["tiles"] = static_cast<double>(board->tiles().size());
}

BENCHMARK(PlayScreenFrame7x8)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelloria
