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
#include "platform/runtime/InputData.h"

#include "AllocationCount.h"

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
// with a level of the built application folder open, its goal banner dismissed and the board
// settled. A process starts the game once, so every run of the benchmark shares it.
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
    runtime->advance(1500);
    touch(platform::RawTouch::Phase::Began, 240, 381);  // the banner leaves at a tap
    touch(platform::RawTouch::Phase::Ended, 240, 381);
    runtime->advance(3000);
    const auto& panels = game()->gameFlowDirector()->activePanels();
    if (panels.size() == 1) screen = std::dynamic_pointer_cast<GamePanel>(panels.front());
  }
  void touch(platform::RawTouch::Phase phase, float x, float y) {
    runtime->postTouch({phase, x, y});
    runtime->runFrames(1);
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

OpenLevel* settledLevel(benchmark::State& state) {
  OpenLevel& level = OpenLevel::shared();
  if (!level.screen || !level.screen->board() || !level.screen->stage()) {
    state.SkipWithError("the level did not open, or something still shows above it");
    return nullptr;
  }
  return &level;
}

// A whole frame of the settled board (input, timers, tweens, the frame event, the game loop,
// drawing) with the picture drawn every frame, as a frame where something changed draws it.
void PlayScreenFrame7x8(benchmark::State& state) {
  OpenLevel* level = settledLevel(state);
  if (!level) return;
  platform::Stage& stage = *level->screen->stage();
  stage.setDrawsEveryFrame(true);
  {
    platform::AllocationCount allocations(state);
    for (auto _ : state) level->runtime->runFrames(1);
  }
  stage.setDrawsEveryFrame(false);
  state.counters["drawCalls/frame"] = stage.painter().drawCalls();
  state.counters["tiles"] = static_cast<double>(level->screen->board()->tiles().size());
}

// The same frame when nothing changed: everything runs but the drawing.
void PlayScreenSettledFrame7x8(benchmark::State& state) {
  OpenLevel* level = settledLevel(state);
  if (!level) return;
  const auto presented = level->runtime->presentedFrames();
  {
    platform::AllocationCount allocations(state);
    for (auto _ : state) level->runtime->runFrames(1);
  }
  state.counters["drawn/frame"] =
      static_cast<double>(level->runtime->presentedFrames() - presented) / static_cast<double>(state.iterations());
}

// Only the stage's decision that an unchanged frame needs no drawing.
void PlayScreenUnchangedDecision7x8(benchmark::State& state) {
  OpenLevel* level = settledLevel(state);
  if (!level) return;
  platform::Stage& stage = *level->screen->stage();
  stage.renderFrame();
  for (auto _ : state) stage.renderFrame();
  state.counters["needsDrawing"] = stage.needsDrawing();
}

// A finger held on a tile and wiggled within its cell: a touch moves every frame, the tile
// takes no step.
void PlayScreenDragFrame7x8(benchmark::State& state) {
  OpenLevel* level = settledLevel(state);
  if (!level) return;
  const GridGeometry& grid = level->screen->board()->geometry();
  const auto d = static_cast<float>(grid.tileDiameter());
  const float x = static_cast<float>(grid.gridX()) + 2.5f * d;
  const float y = static_cast<float>(grid.gridY()) + 2.5f * d;
  level->touch(platform::RawTouch::Phase::Began, x, y);
  float wiggle = 1;
  {
    platform::AllocationCount allocations(state);
    for (auto _ : state) {
      wiggle = -wiggle;
      level->touch(platform::RawTouch::Phase::Moved, x + wiggle * d / 8, y);
    }
  }
  level->touch(platform::RawTouch::Phase::Ended, x, y);
  level->runtime->advance(3000);
}

BENCHMARK(PlayScreenFrame7x8)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlayScreenSettledFrame7x8)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlayScreenUnchangedDecision7x8)->Unit(benchmark::kNanosecond);
BENCHMARK(PlayScreenDragFrame7x8)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelloria
