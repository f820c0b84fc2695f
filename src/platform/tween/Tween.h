#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/tween/Animation.h"
#include "platform/tween/FixedList.h"
#include "platform/tween/TweenVars.h"

namespace pelloria::platform {

class ITweenable;

// Named float properties of one target moving to end values. The target is held weakly: once it
// is gone or disposed the tween ends without a word, so nothing is ever written into a destroyed
// object and a disposed one is not kept alive by the tween's callbacks.
// Made by TweenEngine::to, fromTo and timeline.
class Tween final : public Animation {
 public:
  // offset: microseconds on top of the delay (a timeline step's place); group: the timeline it
  // belongs to, 0 for none.
  Tween(const std::shared_ptr<ITweenable>& target, double duration, TweenVars vars, Micros offset,
        std::uint64_t group);

  const ITweenable* target() const { return _key; }

 private:
  friend class TweenEngine;
  friend class Timeline;

  struct Track {
    std::string name;
    double end = 0;
    double start = 0;
    bool fixedStart = false;  // given by fromTo, not read at the start
    bool enabled = true;
  };

  void advance(Micros elapsed, TweenEngine& engine) override;
  void retire(TweenEngine& engine) override;

  bool start(ITweenable& target, TweenEngine& engine);
  void render(ITweenable& target, double eased);
  double easedAt(Micros active) const;
  bool completeAt(Micros active) const;
  static void call(const std::function<void()>& callback);

  // Sets the from values at once; those the tween moves become its fixed start values.
  void applyFrom(const TweenVars::Properties& from);
  // Gives up the properties that a newer tween of the same target also moves; stops when it
  // has none left.
  void yieldTo(const Tween& newer);
  bool moves(std::string_view property) const;
  bool isRunning() const { return isActive() && _started; }
  bool sharesTimelineWith(const Tween& other) const {
    return _group != 0 && _group == other._group;
  }
  Overwrite overwrite() const { return _vars.overwrite.value_or(Overwrite::None); }
  Micros endTime() const;  // since its creation, kForever when it repeats forever

  std::weak_ptr<ITweenable> _target;
  const ITweenable* _key;  // the target's identity, for the engine's index
  TweenVars _vars;
  FixedList<Track, TweenVars::kMostProperties> _tracks;
  Micros _delay;
  Micros _duration;
  Micros _elapsed = 0;
  std::uint64_t _group;
  bool _started = false;
};

}  // namespace pelloria::platform
