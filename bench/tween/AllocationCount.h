#pragma once

#include <benchmark/benchmark.h>

namespace pelloria::platform {

// Reports the allocations per iteration of the loop it spans as the counter "allocs/frame"; the
// bench replaces the global operator new to count them.
class AllocationCount {
 public:
  explicit AllocationCount(benchmark::State& state);
  ~AllocationCount();
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;

 private:
  benchmark::State& _state;
  long _start;
};

}  // namespace pelloria::platform
