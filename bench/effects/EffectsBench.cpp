#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include "app/AndroidApplicationStarter.h"
#include "constants/ScreenProperties.h"
#include "core/CommonManagers.h"
#include "core/app/Application.h"
#include "core/common/SeededRandomSource.h"
#include "platform/display/NullRenderBackend.h"
#include "platform/display/Painter.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Stage.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "ui/BoughtCoinsEffect.h"

namespace pelloria {
namespace {

// The game's stores for the run, in a folder removed at exit.
struct StoreFolder {
  StoreFolder() { setenv("PELLORIA_DATA_DIR", path.c_str(), 1); }
  ~StoreFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("pelloria-bench-effects-" + std::to_string(getpid()));
};

// The game started once on the headless runtime, for its texture manager over the generated
// atlas.
struct StartedGame {
  static StartedGame& shared() {
    static StoreFolder folder;
    static auto* game = new StartedGame();  // kept to the end: the game's services outlive statics
    return *game;
  }
  StartedGame() {
    starter->onAddedToStage();
    for (int frame = 0; frame < 600 && !(starter->application() && starter->application()->game()); ++frame)
      runtime->runFrames(1);
  }

  std::shared_ptr<platform::HeadlessRuntime> runtime = std::make_shared<platform::HeadlessRuntime>(
      platform::HeadlessRuntime::Options{.stage = {480, 762}, .applicationDirectory = PELLORIA_APPLICATION_DIR});
  std::shared_ptr<AndroidApplicationStarter> starter = std::make_shared<AndroidApplicationStarter>(runtime);
};

// One frame of the biggest coins effect alone on a stage painting with the counting backend,
// every coin still waiting to fly: 320 images of one texture. The picture is drawn every frame,
// as it is while the coins fly.
void CoinsEffectFrame320(benchmark::State& state) {
  StartedGame::shared();
  const auto managers = CommonManagers::instance();
  if (!managers || !managers->textureManager()) {
    state.SkipWithError("the game did not start");
    return;
  }
  ScreenProperties::ContentDimensions = {480, 762};
  auto stage = platform::Stage::create(480, 762, std::make_shared<platform::RenderContext>(
                                                     std::make_unique<platform::NullRenderBackend>()));
  SeededRandomSource random{7};
  auto effect = BoughtCoinsEffect::create();
  effect->initialize(*managers->textureManager(), nullptr, 4, 50, 32, random);
  stage->addChild(effect);
  stage->setDrawsEveryFrame(true);
  for (auto _ : state) stage->renderFrame();
  state.counters["coins"] = effect->coinsInFlight();
  state.counters["drawCalls/frame"] = stage->painter().drawCalls();
}

BENCHMARK(CoinsEffectFrame320)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelloria
