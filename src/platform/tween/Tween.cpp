/*
 * Moves a target's properties from start to end values as time is stepped in. The first step at or
 * past the delay runs start(), which settles overwriting and reads the start values; from then on
 * each step turns the time since the delay into an eased position, writes it and calls onUpdate.
 * Callbacks may kill the tween, so its state is checked again after them. The step that completes
 * it writes the final position before onComplete runs.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "platform/events/PlatformLog.h"
#include "platform/events/TypeName.h"
#include "platform/tween/ITweenable.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria::platform {
namespace {

// A property the target lacks is a slip (a typo, the wrong target) that would otherwise pass
// without a sign; debug builds say so once per class and property.
void reportMissing([[maybe_unused]] const ITweenable& target,
                   [[maybe_unused]] std::string_view property) {
#ifndef NDEBUG
  static std::mutex guard;  // tween engines may run in several threads
  static std::set<std::pair<std::type_index, std::string>> reported;
  // Held through the report as well, so messages from several threads come out one at a time.
  const std::lock_guard lock(guard);
  if (!reported.emplace(typeid(target), property).second) return;
  PlatformLog::report("a tween names \"" + std::string(property) + "\", which " +
                      TypeName::qualified(typeid(target)) + " does not have");
#endif
}

}  // namespace

// The owner is taken out before vars is moved into _vars; _delay then reads _vars, since vars has
// been moved from.
Tween::Tween(const std::shared_ptr<ITweenable>& target, double duration, TweenVars vars,
             Micros offset, std::uint64_t group)
    : Animation(WeakOwner(std::exchange(vars.owner, {}))),
      _target(target),
      _key(target.get()),
      _vars(std::move(vars)),
      _delay(later(offset, toMicros(_vars.delay))),
      _duration(toMicros(duration)),
      _group(group) {
  for (auto& property : _vars.properties)
    _tracks.push_back({std::move(property.name), property.value});
  _vars.properties.clear();
  if (!target) kill();
}

void Tween::advance(Micros elapsed, TweenEngine& engine) {
  // Held for the whole step so a callback that drops the last owner cannot free it under us.
  const auto target = _target.lock();
  if (!target || target->isDisposed()) {
    kill();
    return;
  }
  _elapsed = later(_elapsed, elapsed);
  const Micros active = _elapsed - _delay;
  // Time beyond the delay is not lost: with a delay of 0.2 s and steps of 0.15 s, the second step
  // starts the tween 0.1 s in.
  if (active < 0 || (!_started && !start(*target, engine))) return;
  const bool complete = completeAt(active);
  render(*target, easedAt(active));
  call(_vars.onUpdate);
  if (!complete || !isActive()) return;
  // Killed before the call, so a tween started in onComplete no longer counts this one as running.
  kill();
  call(_vars.onComplete);
}

void Tween::retire(TweenEngine& engine) {
  engine.forget(*this);
  _vars.onStart = nullptr;
  _vars.onUpdate = nullptr;
  _vars.onComplete = nullptr;
}

bool Tween::start(ITweenable& target, TweenEngine& engine) {
  _started = true;
  // Older tweens leave the properties at their last written values, and the reads below carry on
  // from there.
  if (overwrite() == Overwrite::Auto) engine.overwriteRunning(*this);
  for (auto& track : _tracks) {
    if (track.fixedStart || !track.enabled) continue;
    float value = 0;
    // Read at the start, not at creation, so a delayed tween begins wherever the property is by
    // then. A failed read drops only this track; the callbacks still run on time.
    track.enabled = target.getTweenProperty(track.name, value);
    if (!track.enabled) reportMissing(target, track.name);
    track.start = value;
  }
  call(_vars.onStart);
  return isActive();
}

void Tween::render(ITweenable& target, double eased) {
  for (const auto& track : _tracks) {
    if (track.enabled)
      target.setTweenProperty(track.name,
                              static_cast<float>(std::lerp(track.start, track.end, eased)));
  }
}

double Tween::easedAt(Micros active) const {
  if (completeAt(active)) {
    // Exactly the end, or the start when a yoyo ends on a backward cycle.
    const bool backwards = _vars.yoyo && _vars.repeat % 2 == 1;
    return backwards ? 0.0 : 1.0;
  }
  const Micros cycle = active / _duration;
  const double progress = static_cast<double>(active % _duration) / static_cast<double>(_duration);
  const bool backwards = _vars.yoyo && cycle % 2 == 1;
  // With yoyo and a 1 s duration, 1.25 s is cycle 1 at progress 0.25, so the curve is asked for
  // 0.75.
  return _vars.ease(backwards ? 1 - progress : progress);
}

bool Tween::completeAt(Micros active) const {
  // The zero test comes first to keep the division valid, and it completes a zero-length tween at
  // once even if it repeats forever. With 1 s and repeat 2, 3 s gives 3 > 2: complete.
  return _duration == 0 || (_vars.repeat >= 0 && active / _duration > _vars.repeat);
}

void Tween::call(const std::function<void()>& callback) {
  if (callback) callback();
}

void Tween::applyFrom(const TweenVars::Properties& from) {
  const auto target = _target.lock();
  if (!target) return;
  for (const auto& property : from) {
    // Written even if the tween has a delay or no track for the property. If the target refuses
    // the value, the matching track is switched off below.
    const bool set = target->setTweenProperty(property.name, static_cast<float>(property.value));
    if (!set && !target->isDisposed()) reportMissing(*target, property.name);
    for (auto& track : _tracks) {
      if (track.name != property.name) continue;
      track.start = property.value;
      track.fixedStart = true;
      track.enabled = set;
    }
  }
}

void Tween::yieldTo(const Tween& newer) {
  bool gaveUp = false;
  for (auto& track : _tracks) {
    if (!track.enabled || !newer.moves(track.name)) continue;
    track.enabled = false;
    gaveUp = true;
  }
  const bool anyLeft =
      std::any_of(_tracks.begin(), _tracks.end(), [](const Track& t) { return t.enabled; });
  // gaveUp spares a tween that had no tracks to lose, such as one that only runs callbacks. A
  // tween stopped here never calls onComplete.
  if (gaveUp && !anyLeft) kill();
}

bool Tween::moves(std::string_view property) const {
  return std::any_of(_tracks.begin(), _tracks.end(),
                     [&](const Track& t) { return t.name == property; });
}

Animation::Micros Tween::endTime() const {
  if (_duration == 0) return _delay;
  // The division tests whether repeat + 1 cycles fit before they are multiplied. A 0.5 s tween
  // with repeat 2 and a 1 s delay ends at 1 + 1.5 = 2.5 s.
  if (_vars.repeat < 0 || _vars.repeat >= kForever / _duration) return kForever;
  return later(_delay, _duration * (_vars.repeat + 1));
}

}  // namespace pelloria::platform
