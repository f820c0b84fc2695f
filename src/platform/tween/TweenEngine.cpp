/*
 * Makes animations, steps them on one clock and drops those that have ended. One list holds lone
 * tweens and timelines, another the delayed calls; a timeline's tweens are held by the timeline,
 * but are found by target like the rest. A kill only marks an item, so lists and indexes can be
 * walked while callbacks run. sweep() removes the marked items once no step is under way, and
 * retire() takes them out of the indexes, which hold plain pointers, before their handles are let
 * go.
 */
#include "platform/tween/TweenEngine.h"

#include <algorithm>
#include <utility>

#include "platform/tween/DelayedCall.h"
#include "platform/tween/RecyclingAllocator.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"

namespace pelloria::platform {

TweenEngine::TweenEngine() = default;
// Drops every callback now, even of animations whose handles outlive the engine.
TweenEngine::~TweenEngine() { killAll(); }

TweenEngine& TweenEngine::shared() {
  static TweenEngine engine;
  return engine;
}

std::shared_ptr<Tween> TweenEngine::to(const std::shared_ptr<ITweenable>& target, double duration,
                                       TweenVars vars) {
  return launch(createTween(target, duration, std::move(vars), 0, 0));
}

std::shared_ptr<Tween> TweenEngine::fromTo(const std::shared_ptr<ITweenable>& target,
                                           double duration,
                                           const TweenVars::Properties& from,
                                           TweenVars vars) {
  auto tween = createTween(target, duration, std::move(vars), 0, 0);
  // Must come before launch(), which may step a zero-length tween at once and needs the fixed
  // start values by then.
  tween->applyFrom(from);
  return launch(std::move(tween));
}

std::shared_ptr<Timeline> TweenEngine::timeline(TimelineVars vars) {
  // The steps share a group so that one with Overwrite::All does not kill its siblings on the same
  // target.
  const std::uint64_t group = ++_lastGroup;
  const auto delay = Animation::toMicros(vars.delay);
  std::vector<std::shared_ptr<Tween>> tweens;
  // With a delay of 1 s, unplaced steps of 0.3 s and 0.2 s start at 1 s and 1.3 s, and the
  // timeline ends at 1.5 s. After a step that repeats forever, end stays at kForever.
  std::int64_t end = delay;  // of the steps placed so far, where an unplaced one goes
  for (auto& step : vars.steps) {
    const auto at = step.at ? Animation::later(delay, Animation::toMicros(*step.at)) : end;
    // A step without a target gives an inactive tween, but its end time still counts, so the later
    // steps keep their places.
    auto tween = createTween(step.target, step.duration, std::move(step.vars), at, group);
    end = std::max(end, tween->endTime());
    tweens.push_back(std::move(tween));
  }
  auto timeline = std::make_shared<Timeline>(
      std::move(tweens), end, WeakOwner(std::move(vars.owner)), std::move(vars.onComplete));
  _animations.push_back(timeline);
  return timeline;
}

std::shared_ptr<DelayedCall> TweenEngine::delayedCall(double delay, std::function<void()> function,
                                                      std::weak_ptr<const void> owner,
                                                      const void* key) {
  auto call =
      makeRecycled<DelayedCall>(delay, std::move(function), WeakOwner(std::move(owner)), key);
  _delayedCalls.push_back(call);
  // Calls without a key are not filed, so only their handle, their owner or killAll() can stop
  // them.
  if (key) _delayedCallsByKey.add(key, call.get());
  return call;
}

void TweenEngine::killTweensOf(const ITweenable* target) {
  const auto* tweens = _tweensByTarget.find(target);
  if (!tweens) return;
  // kill() leaves the index alone, so the list does not change under this loop; the entries go
  // when the tweens are retired.
  for (Tween* tween : *tweens) tween->kill();
}

void TweenEngine::killDelayedCallsTo(const void* key) {
  const auto* calls = _delayedCallsByKey.find(key);
  if (!calls) return;
  for (DelayedCall* call : *calls) call->kill();
  _delayedCallsByKey.removeAll(key);  // killed calls need no further finding
}

void TweenEngine::killAll() {
  for (const auto& animation : _animations) animation->kill();
  for (const auto& call : _delayedCalls) call->kill();
  if (!_stepping) sweep();  // frees the callbacks' captures now, not a frame later
}

// Runs what was there when the step began. The copy of each handle keeps the item alive while
// it runs, whatever its callbacks do.
template <typename Item>
void TweenEngine::advanceEach(std::vector<std::shared_ptr<Item>>& items, std::int64_t elapsed) {
  // Callbacks may append, which can move the storage, hence the index instead of an iterator.
  // Nothing is removed during a step, so the first count places stay valid, and newcomers to this
  // list wait for the next step.
  const std::size_t count = items.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<Item> item = items[i];
    Animation& animation = *item;
    if (animation.isActive()) animation.step(elapsed, *this);
  }
}

void TweenEngine::advanceTime(double seconds) {
  // A callback that calls this again is ignored, so steps never nest.
  if (_stepping) return;
  const auto elapsed = Animation::toMicros(seconds);
  _stepping = true;
  advanceEach(_animations, elapsed);
  // A delayed call made by a callback in the pass above is already in this list, so this step's
  // time counts towards its delay.
  advanceEach(_delayedCalls, elapsed);
  _stepping = false;
  sweep();
}

std::shared_ptr<Tween> TweenEngine::createTween(const std::shared_ptr<ITweenable>& target,
                                                double duration, TweenVars vars,
                                                std::int64_t offset, std::uint64_t group) {
  // Settled at creation, so a later change of the default does not touch this tween.
  vars.overwrite = vars.overwrite.value_or(_defaultOverwrite);
  auto tween = makeRecycled<Tween>(target, duration, std::move(vars), offset, group);
  if (!tween->isActive()) return tween;  // no target: a handle that never runs
  // Done before the new tween is filed, or it would find itself in the list and be killed.
  if (tween->overwrite() == Overwrite::All) replaceTweensOf(*tween);
  _tweensByTarget.add(tween->target(), tween.get());
  return tween;
}

std::shared_ptr<Tween> TweenEngine::launch(std::shared_ptr<Tween> tween) {
  if (!tween->isActive()) return tween;
  _animations.push_back(tween);
  // With no delay and no duration, the end values are written and onComplete has run before the
  // caller gets the handle.
  if (tween->endTime() == 0) {
    // Its callbacks run now, but as in a step: what they kill is dropped afterwards.
    const bool stepping = std::exchange(_stepping, true);
    tween->step(0, *this);
    _stepping = stepping;
    if (!stepping) sweep();
  }
  return tween;
}

void TweenEngine::replaceTweensOf(const Tween& newer) {
  const auto* others = _tweensByTarget.find(newer.target());
  if (!others) return;
  for (Tween* other : *others) {
    if (!other->sharesTimelineWith(newer)) other->kill();
  }
}

void TweenEngine::overwriteRunning(const Tween& newer) {
  const auto* others = _tweensByTarget.find(newer.target());
  if (!others) return;
  for (Tween* other : *others) {
    // Tweens still waiting out their delay are left alone. If the newer one moves alpha, a running
    // tween of x and alpha goes on with x only.
    if (other != &newer && other->isRunning()) other->yieldTo(newer);
  }
}

void TweenEngine::sweep() {
  const auto retired = [this](const auto& item) {
    Animation& animation = *item;
    if (animation.isActive()) return false;
    // Must run while the list still holds the item: it unfiles the plain pointer that would
    // otherwise outlive the tween or call.
    animation.retire(*this);
    return true;
  };
  std::erase_if(_animations, retired);
  std::erase_if(_delayedCalls, retired);
}

void TweenEngine::forget(const Tween& tween) { _tweensByTarget.remove(tween.target(), &tween); }

void TweenEngine::forget(const DelayedCall& call) { _delayedCallsByKey.remove(call.key(), &call); }

}  // namespace pelloria::platform
