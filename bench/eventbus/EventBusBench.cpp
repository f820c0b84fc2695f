#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/eventbus/EventBusProxy.h"

// Every heap allocation of this binary passes here, so a benchmark can tell whether its loop
// allocates at all.
namespace {
std::atomic<std::size_t> allocations{0};
}

// GCC pairs the inlined malloc with the replaced delete and warns of a mismatch it cannot see
// through; both sides are ours and agree.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
#pragma GCC diagnostic pop

namespace pelloria {
namespace {

struct Fixture {
  explicit Fixture(int listenerCount) {
    for (int i = 0; i < listenerCount; ++i) {
      listeners.push_back(platform::makeListener([this](platform::Event& event) {
        calls += std::any_cast<int>(event.data());
      }));
      bus->addDisplayEventListener(TICK, listeners.back());
      bus->addDisplayEventListener(OPEN_POPUP, listeners.back());
    }
  }

  static constexpr const char* TICK = "boardTick";             // fits the string's inline buffer
  static constexpr const char* OPEN_POPUP = "openGameOverPopup";  // 17 characters: it does not

  std::shared_ptr<EventBusProxy> bus = std::make_shared<EventBusProxy>(nullptr, false);
  std::vector<platform::Listener> listeners;
  long calls = 0;
};

// Runs the loop and reports the heap allocations per dispatch once warmed up.
template <class Dispatch>
void measure(benchmark::State& state, Dispatch dispatch) {
  dispatch();  // warm-up: the event pool gets its event and the type its blank
  const std::size_t before = allocations.load();
  for (auto _ : state) dispatch();
  const double made = static_cast<double>(allocations.load() - before);
  state.counters["allocs_per_dispatch"] = benchmark::Counter(made / static_cast<double>(state.iterations()));
  state.counters["listeners"] = static_cast<double>(state.range(0));
}

void BM_DispatchDisplayEventWith(benchmark::State& state) {
  Fixture fixture(static_cast<int>(state.range(0)));
  measure(state, [&] { fixture.bus->dispatchDisplayEventWith(Fixture::TICK, 1); });
  benchmark::DoNotOptimize(fixture.calls);
}
BENCHMARK(BM_DispatchDisplayEventWith)->Arg(1)->Arg(8);

void BM_DispatchDisplayEventWithLongType(benchmark::State& state) {
  Fixture fixture(static_cast<int>(state.range(0)));
  measure(state, [&] { fixture.bus->dispatchDisplayEventWith(Fixture::OPEN_POPUP, 1); });
  benchmark::DoNotOptimize(fixture.calls);
}
BENCHMARK(BM_DispatchDisplayEventWithLongType)->Arg(1);

void BM_DispatchDisplayEventHeldByCaller(benchmark::State& state) {
  Fixture fixture(static_cast<int>(state.range(0)));
  platform::Event event(Fixture::TICK, false, false, 1);
  measure(state, [&] { fixture.bus->dispatchDisplayEvent(event); });
  benchmark::DoNotOptimize(fixture.calls);
}
BENCHMARK(BM_DispatchDisplayEventHeldByCaller)->Arg(1)->Arg(8);

}  // namespace
}  // namespace pelloria
