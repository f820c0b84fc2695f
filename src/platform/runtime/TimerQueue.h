#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/events/WeakOwner.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria::platform {

// The runtime's timers on a microsecond clock that the owner supplies. fireDue() runs once per
// frame and calls, in order of due time and then of creation, every timer due when it started.
// A timer whose owner is gone is dropped unheard, due or not.
class TimerQueue {
 public:
  using TimerId = IRuntime::TimerId;

  TimerId add(std::int64_t nowUs, double delayMs, bool repeating, std::function<void()> fn,
              WeakOwner owner = {});
  void clear(TimerId id);
  void fireDue(std::int64_t nowUs);
  std::size_t size() const { return _timers.size(); }

 private:
  struct Timer {
    std::int64_t dueUs;
    std::int64_t intervalUs;
    bool repeating;
    std::function<void()> fn;
    WeakOwner owner;
  };
  // Shared so that a callback clearing its own timer does not destroy the function it runs in.
  using Timers = std::map<TimerId, std::shared_ptr<Timer>>;

  void fire(TimerId id, std::int64_t nowUs);
  void drop(Timers::iterator found);
  void keepSpare(Timers::node_type node);

  Timers _timers;
  TimerId _nextId = 1;
  // Reused by each fireDue(), so a frame with due timers allocates nothing for its lists.
  std::vector<std::pair<std::int64_t, TimerId>> _due;
  std::vector<TimerId> _orphans;
  // Nodes of fired one-shot timers for the next add(): a timer set again each time it fires
  // (a polling loop) allocates nothing once a node is spare.
  static constexpr std::size_t MAX_SPARE = 8;
  std::vector<Timers::node_type> _spare;
};

}  // namespace pelloria::platform
