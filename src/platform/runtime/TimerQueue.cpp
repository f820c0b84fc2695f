#include "platform/runtime/TimerQueue.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace pelloria::platform {

TimerQueue::TimerId TimerQueue::add(std::int64_t nowUs, double delayMs, bool repeating,
                                    std::function<void()> fn, WeakOwner owner) {
  constexpr double kLongestMs = 1e12;  // some 30 years: "never", with no overflow in the sums
  // Negative and NaN count as 0 (std::max keeps its first argument against NaN).
  const double boundedMs = std::min(std::max(0.0, delayMs), kLongestMs);
  const auto delayUs = static_cast<std::int64_t>(std::llround(boundedMs * 1000.0));
  const TimerId id = _nextId++;
  Timer timer{nowUs + delayUs, delayUs, repeating, std::move(fn), std::move(owner)};
  if (_spare.empty()) {
    _timers.emplace(id, std::make_shared<Timer>(std::move(timer)));
    return id;
  }
  auto node = std::move(_spare.back());
  _spare.pop_back();
  node.key() = id;
  *node.mapped() = std::move(timer);
  _timers.insert(std::move(node));
  return id;
}

void TimerQueue::keepSpare(Timers::node_type node) {
  // The function dies first, outside the map: its captures' destructors may clear or set timers.
  Timer& timer = *node.mapped();
  timer.fn = nullptr;
  timer.owner = WeakOwner();
  if (_spare.size() < MAX_SPARE) _spare.push_back(std::move(node));
}

void TimerQueue::clear(TimerId id) {
  if (const auto found = _timers.find(id); found != _timers.end()) drop(found);
}

void TimerQueue::drop(Timers::iterator found) {
  // The function dies after the erase: its captures' destructors may clear other timers.
  const std::shared_ptr<Timer> timer = std::move(found->second);
  _timers.erase(found);
}

void TimerQueue::fireDue(std::int64_t nowUs) {
  // The due list is fixed first: timers set by these callbacks wait for a later frame, so a
  // zero-delay timer that sets another cannot spin this frame forever. The lists are taken out
  // of the members while in use: a callback that runs a frame of its own gets empty ones.
  std::vector<std::pair<std::int64_t, TimerId>> due;
  std::vector<TimerId> orphans;
  due.swap(_due);
  orphans.swap(_orphans);
  for (const auto& [id, timer] : _timers) {
    if (timer->owner.gone()) orphans.push_back(id);
    else if (timer->dueUs <= nowUs) due.emplace_back(timer->dueUs, id);
  }
  for (const TimerId id : orphans) clear(id);
  std::sort(due.begin(), due.end());
  for (const auto& entry : due) fire(entry.second, nowUs);
  due.clear();
  orphans.clear();
  _due.swap(due);
  _orphans.swap(orphans);
}

void TimerQueue::fire(TimerId id, std::int64_t nowUs) {
  const auto found = _timers.find(id);
  if (found == _timers.end()) return;  // cleared by an earlier callback of this frame
  if (found->second->owner.gone()) return drop(found);  // its owner died earlier this frame
  if (!found->second->repeating) {
    // Out of the map while it runs, so clearing it from its own callback finds nothing.
    auto node = _timers.extract(found);
    {
      const auto owner = node.mapped()->owner.hold();
      node.mapped()->fn();
    }
    return keepSpare(std::move(node));
  }
  const std::shared_ptr<Timer> timer = found->second;
  timer->dueUs += timer->intervalUs;
  if (timer->dueUs <= nowUs) timer->dueUs = nowUs + timer->intervalUs;  // skip missed beats
  const auto owner = timer->owner.hold();
  timer->fn();
}

}  // namespace pelloria::platform
