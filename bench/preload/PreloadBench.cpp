/*
 * Times a headless asset preload and reports the heap it takes at its highest and after it ends.
 * Each iteration builds a new runtime and application context with the timer paused, then runs the
 * preloader frame by frame with the timer on. The heap readings are differences from a baseline
 * taken at the top of the iteration, so the order of sampling, releasing and destroying decides
 * what each figure includes.
 */
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <memory>

#include "core/app/ApplicationContext.h"
#include "core/app/CommonContextParams.h"
#include "core/app/preloader/ApplicationPreloadManager.h"
#include "core/assets/AssetsModule.h"
#include "core/assets/IFileManager.h"
#include "core/assets/ITextureManager.h"
#include "platform/display/NullRenderBackend.h"
#include "platform/display/RenderContext.h"
#include "platform/runtime/HeadlessRuntime.h"

namespace pelloria {
namespace {

// Counts the bytes malloc has handed out across the whole process, so a reading means something
// only as a difference from an earlier one.
double heapMb() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// The headless start-up's asset stages over the built application folder: the two asset lists,
// their files and the three compressed atlases, until "complete". Heap in use is sampled at
// every frame; "settled" is what stays once the preloader is done and let go.
void BM_HeadlessPreload(benchmark::State& state) {
  double peak = 0, settled = 0, before = 0, textureMb = 0;
  for (auto _ : state) {
    state.PauseTiming();
    malloc_trim(0);
    before = heapMb();
    auto runtime = std::make_shared<platform::HeadlessRuntime>(
        platform::HeadlessRuntime::Options{.framesPerSecond = 1000, .applicationDirectory = PELLORIA_BINARY_DIR});
    auto params = std::make_shared<ParameterDictionary>();
    (*params)[CommonContextParams::PARAM_STAGE] = std::static_pointer_cast<platform::IRuntime>(runtime);
    (*params)[CommonContextParams::PARAM_RENDER_CONTEXT] =
        std::make_shared<platform::RenderContext>(std::make_unique<platform::NullRenderBackend>());
    auto context = std::make_shared<ApplicationContext>();
    context->addModule(std::make_shared<AssetsModule>());
    context->initialize(params);
    context->getRealization<IFileManager>()->setRootPath(std::string(PELLORIA_BINARY_DIR) + "/");
    state.ResumeTiming();

    auto preloader = std::make_shared<ApplicationPreloadManager>(context);
    bool done = false;
    const auto onEnd = platform::makeListener([&](platform::Event&) { done = true; });
    preloader->addEventListener(platform::Event::COMPLETE, onEnd);
    preloader->addEventListener(platform::Event::ERROR, onEnd);
    preloader->initialize();
    double runPeak = heapMb();
    // The frame limit keeps a preload that never reports an end from looping for ever. Samples
    // fall between frames, so a rise and fall within one frame goes unseen.
    for (int frame = 0; frame < 10000 && !done; ++frame) {
      runtime->runFrames(1);
      runPeak = std::max(runPeak, heapMb());
    }
    preloader->destroy();
    preloader.reset();

    state.PauseTiming();
    if (!done) state.SkipWithError("the preload did not finish");
    peak = runPeak - before;
    // Taken after the preloader is released but before the context is destroyed, so it still
    // includes the loaded assets the context holds.
    settled = heapMb() - before;
    textureMb = static_cast<double>(context->getRealization<ITextureManager>()->gpuBytesHeld()) / (1024.0 * 1024.0);
    context->destroy();
    state.ResumeTiming();
  }
  // The variables are overwritten in each iteration, so the counters show the last one, not an
  // average.
  state.counters["peak_heap_MiB"] = peak;
  state.counters["settled_heap_MiB"] = settled;
  state.counters["gpu_pages_MiB"] = textureMb;
}
BENCHMARK(BM_HeadlessPreload)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace pelloria

