#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>
#include <vector>

#include "AllocationCount.h"
#include "platform/display/Quad.h"
#include "platform/events/OwnerToken.h"
#include "platform/tween/ITweenable.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria::platform {
namespace {

// About what a display object does: a few named fields.
struct Sprite : ITweenable {
  bool getTweenProperty(std::string_view name, float& value) const override {
    const auto field = member(name);
    if (field) value = this->*field;
    return field != nullptr;
  }
  bool setTweenProperty(std::string_view name, float value) override {
    const auto field = member(name);
    if (field) this->*field = value;
    return field != nullptr;
  }
  static float Sprite::*member(std::string_view name) {
    if (name == "x") return &Sprite::x;
    if (name == "y") return &Sprite::y;
    if (name == "alpha") return &Sprite::alpha;
    return nullptr;
  }
  float x = 0;
  float y = 0;
  float alpha = 1;
};

// One frame with many live tweens: two properties each, never ending, on their own targets.
// Owned: each names an owner and calls back on every update, as the board's tiles do.
template <typename MakeTarget>
void BM_AdvanceTime(benchmark::State& state, MakeTarget makeTarget, bool owned = false) {
  TweenEngine engine;
  std::vector<std::shared_ptr<ITweenable>> targets;
  const OwnerToken owner;
  int updates = 0;
  for (int i = 0; i < state.range(0); ++i) {
    targets.push_back(makeTarget());
    TweenVars vars{.properties = {{"x", 100}, {"alpha", 0}},
                   .ease = Easing::quadOut,
                   .repeat = -1,
                   .yoyo = true};
    if (owned) {
      vars.owner = owner;
      vars.onUpdate = [&updates] { ++updates; };
    }
    engine.to(targets.back(), 1.0 + i % 7 * 0.1, std::move(vars));
  }
  {
    const AllocationCount count(state);
    for (auto _ : state) engine.advanceTime(1.0 / 60);
  }
  benchmark::DoNotOptimize(updates);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The engine's own cost, and the same with the display objects the game tweens.
BENCHMARK_CAPTURE(BM_AdvanceTime, plainTargets, [] { return std::make_shared<Sprite>(); })
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AdvanceTime, displayObjects, [] { return Quad::create(10, 10); })
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AdvanceTime, ownedDisplayObjects, [] { return Quad::create(10, 10); }, true)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

// The game's usual churn: 100 new quarter-second tweens a frame (some 1,500 live), under
// automatic overwrite, so tweens start, take over and are dropped every frame.
void BM_AdvanceTimeWithChurn(benchmark::State& state) {
  TweenEngine engine;
  engine.setDefaultOverwrite(Overwrite::Auto);
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (int i = 0; i < state.range(0); ++i) sprites.push_back(std::make_shared<Sprite>());
  std::size_t next = 0;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i, next = (next + 1) % sprites.size()) {
      engine.to(sprites[next], 0.25, {.properties = {{"y", static_cast<float>(next % 50)}}});
    }
    engine.advanceTime(1.0 / 60);
  }
}
BENCHMARK(BM_AdvanceTimeWithChurn)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One object's delayed calls cancelled while N calls of other keys wait, as when a tile of a
// large board is dropped: the cost should not grow with N.
void BM_KillDelayedCallsOfOneKey(benchmark::State& state) {
  TweenEngine engine;
  std::vector<char> keys(static_cast<std::size_t>(state.range(0)));
  for (const char& key : keys) engine.delayedCall(
      1.0, [] {}, {}, &key);
  const char mine = 0;
  for (auto _ : state) {
    engine.delayedCall(
        1.0, [] {}, {}, &mine);
    engine.killDelayedCallsTo(&mine);
    state.PauseTiming();
    engine.advanceTime(0);  // drops the killed call, as the next frame would
    state.ResumeTiming();
  }
}
BENCHMARK(BM_KillDelayedCallsOfOneKey)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelloria::platform
