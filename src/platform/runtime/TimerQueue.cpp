#include "platform/runtime/TimerQueue.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace pelloria::platform {

TimerQueue::TimerId TimerQueue::add(std::int64_t nowUs, double delayMs, bool repeating,
                                    std::function<void()> fn) {
  constexpr double kLongestMs = 1e12;  // some 30 years: "never", with no overflow in the sums
  // Negative and NaN count as 0 (std::max keeps its first argument against NaN).
  const double boundedMs = std::min(std::max(0.0, delayMs), kLongestMs);
  const auto delayUs = static_cast<std::int64_t>(std::llround(boundedMs * 1000.0));
  const TimerId id = _nextId++;
  _timers.emplace(id, std::make_shared<Timer>(Timer{nowUs + delayUs, delayUs, repeating, std::move(fn)}));
  return id;
}

void TimerQueue::clear(TimerId id) { _timers.erase(id); }

void TimerQueue::fireDue(std::int64_t nowUs) {
  // The due list is fixed first: timers set by these callbacks wait for a later frame, so a
  // zero-delay timer that sets another cannot spin this frame forever.
  std::vector<std::pair<std::int64_t, TimerId>> due;
  for (const auto& [id, timer] : _timers)
    if (timer->dueUs <= nowUs) due.emplace_back(timer->dueUs, id);
  std::sort(due.begin(), due.end());
  for (const auto& entry : due) fire(entry.second, nowUs);
}

void TimerQueue::fire(TimerId id, std::int64_t nowUs) {
  const auto found = _timers.find(id);
  if (found == _timers.end()) return;  // cleared by an earlier callback of this frame
  const std::shared_ptr<Timer> timer = found->second;
  if (timer->repeating) {
    timer->dueUs += timer->intervalUs;
    if (timer->dueUs <= nowUs) timer->dueUs = nowUs + timer->intervalUs;  // skip missed beats
  } else {
    _timers.erase(found);
  }
  timer->fn();
}

}  // namespace pelloria::platform
