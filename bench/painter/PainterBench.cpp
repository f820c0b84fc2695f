/*
 * Times frames of one scene of 1,000 spinning sprites drawn through two backends, one that does
 * nothing with the picture and SDL's software renderer. Each benchmark hands its backend to a
 * shared runner, which passes ownership on to the scene's render context. The scene is built
 * before the loop, so the time covers only turning the sprites and rendering.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/NullRenderBackend.h"
#include "platform/display/Painter.h"
#include "platform/display/RenderContext.h"
#include "platform/display/SdlRenderBackend.h"
#include "platform/display/Stage.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/TexturePage.h"

namespace pelloria::platform {
namespace {

// 1,000 moving sprites from 16 regions of one 256 x 256 atlas on a portrait stage.
std::shared_ptr<Stage> makeScene(std::unique_ptr<IRenderBackend> backend) {
  auto context = std::make_shared<RenderContext>(std::move(backend));
  auto stage = Stage::create(480, 762, context);
  std::vector<std::uint8_t> pixels(256 * 256 * 4, 200);
  auto atlas = std::make_shared<TextureAtlas>(TexturePage::fromPixels(context, 256, 256, std::move(pixels)));
  // Four columns by four rows of 64-pixel cells fill the 256-pixel page exactly: region 6 is
  // column 2, row 1, so it starts at (128, 64).
  for (int i = 0; i < 16; ++i)
    atlas->addRegion("tile" + std::to_string(i), Rectangle{static_cast<float>(i % 4) * 64, static_cast<float>(i / 4) * 64, 64, 64});
  const auto tiles = atlas->getTextures("tile");
  for (int i = 0; i < 1000; ++i) {
    auto image = Image::create(tiles[static_cast<size_t>(i) % tiles.size()]);
    image->setPivotX(32);
    image->setPivotY(32);
    // 25 sprites to a row make 40 rows: sprite 999 lands at x 24 * 20 = 480 and y 39 * 19 = 741,
    // inside the stage's height of 762.
    image->setX(static_cast<float>(i % 25) * 20);
    image->setY(static_cast<float>(i / 25) * 19);
    image->setScale(0.5f);
    image->setRotation(static_cast<float>(i) * 0.1f);
    stage->addChild(image);
  }
  return stage;
}

void runFrames(benchmark::State& state, std::unique_ptr<IRenderBackend> backend) {
  auto stage = makeScene(std::move(backend));
  for (auto _ : state) {
    for (int i = 0; i < stage->numChildren(); ++i) {
      auto child = stage->getChildAt(i);
      child->setRotation(child->rotation() + 0.01f);  // every matrix is recomputed, as in play
    }
    stage->renderFrame();
  }
  state.counters["drawCalls/frame"] = stage->painter().drawCalls();
}

void NullBackend1000Sprites(benchmark::State& state) { runFrames(state, std::make_unique<NullRenderBackend>()); }
void SoftwareBackend1000Sprites(benchmark::State& state) {
  auto backend = SdlRenderBackend::createSoftware(480, 762);
  // Without a renderer the benchmark is marked as skipped and leaves before a scene is built on a
  // null backend.
  if (!backend) {
    state.SkipWithError("no SDL software renderer");
    return;
  }
  runFrames(state, std::move(backend));
}

BENCHMARK(NullBackend1000Sprites)->Unit(benchmark::kMicrosecond);
BENCHMARK(SoftwareBackend1000Sprites)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelloria::platform
