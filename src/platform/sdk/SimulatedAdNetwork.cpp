/*
 * Runs scripted ads in two stages: fill draws a step from the script and keeps it for the slot,
 * and play takes that step out and acts on it. The callbacks run from timers set through later or
 * from finish, which such a timer starts. Those timers belong to _epoch, so replacing it drops the
 * pending answers together.
 */
#include "platform/sdk/SimulatedAdNetwork.h"

#include <cmath>

#include "platform/display/NativeContainer.h"
#include "platform/runtime/IRuntime.h"
#include "platform/sdk/AdPanel.h"

namespace pelloria::platform {

namespace {

constexpr double TICK_MS = 100;

void call(const std::function<void()>& fn) {
  if (fn) fn();
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork() : _epoch(std::make_shared<const char>()) {}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

void SimulatedAdNetwork::attach(std::weak_ptr<IRuntime> runtime, std::weak_ptr<NativeContainer> overlay) {
  if (_panel) _panel->removeFromParent();
  // The ticker belongs to the old runtime, so it is cleared before _runtime is replaced below.
  if (const auto clock = this->runtime(); clock && _ticker) clock->clearTimer(_ticker);
  _ticker = 0;
  _panel.reset();
  _current.reset();
  _filled.clear();
  _epoch = std::make_shared<const char>();
  _runtime = std::move(runtime);
  _overlay = std::move(overlay);
}

void SimulatedAdNetwork::setScript(AdScript script) { _script = std::move(script); }

void SimulatedAdNetwork::reset() {
  attach({}, {});
  _script = {};
}

bool SimulatedAdNetwork::available() const { return _script.available && !_runtime.expired(); }

// Without a runtime fn is dropped uncalled, so a detached network answers neither with success nor
// with failure.
void SimulatedAdNetwork::later(double ms, std::function<void()> fn) {
  if (const auto clock = runtime()) clock->setTimeout(ms, std::move(fn), _epoch);
}

void SimulatedAdNetwork::fill(const std::string& slot, std::function<void()> filled, std::function<void()> refused) {
  later(_script.fillDelayMs, [this, slot, filled = std::move(filled), refused = std::move(refused)] {
    // The step is drawn when the delay ends, not when the fill is asked for, so a script set in
    // between already counts. A refusal also removes an ad the slot still held.
    const AdScript::Step step = _script.next(slot);
    if (step.word == AdScript::Word::Refuse) {
      _filled.erase(slot);
      return call(refused);
    }
    _filled[slot] = step;
    call(filled);
  });
}

void SimulatedAdNetwork::play(Show show) {
  const auto clock = runtime();
  const auto filled = _filled.find(show.slot);
  if (!clock || _current || filled == _filled.end()) return later(0, std::move(show.failed));
  const AdScript::Step step = filled->second;
  // The ad is used up before its step is looked at, so a failing or hanging show empties the slot
  // too.
  _filled.erase(filled);
  if (step.word == AdScript::Word::Fail) return later(0, std::move(show.failed));
  // A hang calls nothing back and leaves _current empty, so an ad in another slot can still play.
  if (step.word == AdScript::Word::Hang) return;
  const double now = clock->now();
  const double duration = _script.durationMs(show.slot);
  // With a duration of 5000, a close at 2000 ends the ad there without a reward, while a close at
  // 5000 or later lets it play out and counts as watched to the end.
  const bool closesEarly = step.word == AdScript::Word::Close && step.closeAtMs < duration;
  // Taken out first, because show is moved into _current on the next line.
  std::function<void()> started = std::move(show.started);
  _current = Current{std::move(show), step, now, now + duration};
  // Each ad's own end: the timers of an ad that has ended never end the next one.
  const std::uint64_t shown = ++_shows;
  const auto endAfter = [this, shown](double ms, bool toTheEnd) {
    later(ms, [this, shown, toTheEnd] {
      if (_current && _shows == shown) finish(toTheEnd);
    });
  };
  _panel = AdPanel::create(static_cast<float>(clock->stageWidth()), static_cast<float>(clock->stageHeight()),
                           _current->show.lines);
  // The close goes through a timer because finish lets go of the panel, which should not happen
  // inside the panel's own handler.
  _panel->setCloseHandler([endAfter] { endAfter(0, false); }, _epoch);
  tick();
  if (const auto overlay = _overlay.lock()) overlay->addChild(_panel);
  _ticker = clock->setInterval(TICK_MS, [this] { tick(); }, _epoch);
  later(0, std::move(started));
  endAfter(closesEarly ? step.closeAtMs : duration, !closesEarly);
}

// Rounds up, so 4200 ms left shows as 5 and 0 appears only once the time is over.
void SimulatedAdNetwork::tick() {
  const auto clock = runtime();
  if (clock && _current)
    _panel->setSecondsLeft(static_cast<int>(std::ceil((_current->endMs - clock->now()) / 1000)));
}

void SimulatedAdNetwork::finish(bool toTheEnd) {
  if (const auto clock = runtime(); clock && _ticker) clock->clearTimer(_ticker);
  _ticker = 0;
  if (_panel) _panel->removeFromParent();
  _panel.reset();
  // The ad is moved out and _current cleared before the callbacks run, so that a callback already
  // finds the network free for the next fill or show.
  const Current ended = std::move(*_current);
  _current.reset();
  const bool rewarded = toTheEnd && ended.show.rewarded;
  // A late credit swaps the order: the reward is granted after closed instead of before it. An ad
  // closed early gets no reward in either case.
  const bool late = ended.step.word == AdScript::Word::LateCredit;
  if (rewarded && !late) call(ended.show.rewardGranted);
  call(ended.show.closed);
  if (rewarded && late) call(ended.show.rewardGranted);
}

}  // namespace pelloria::platform
