/*
 * Counts heap allocations by replacing the global operator new, and turns the count over a scope
 * into a rate per iteration.
 */
#include "AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Every form of delete that meets memory from this new, so nothing frees it the wrong way.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc may return null for zero bytes, which would look like a failure, so one byte is
  // requested.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace pelloria::platform {

AllocationCount::AllocationCount(benchmark::State& state) : _state(state), _start(allocations.load()) {}

// Must run after the loop, when the iteration count is final: 600 allocations over 300 iterations
// report 2.
AllocationCount::~AllocationCount() {
  _state.counters["allocs/frame"] =
      static_cast<double>(allocations.load() - _start) / static_cast<double>(_state.iterations());
}

}  // namespace pelloria::platform
