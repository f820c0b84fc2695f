#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Overwrite.h"
#include "platform/tween/PointerIndex.h"
#include "platform/tween/TimelineVars.h"
#include "platform/tween/TweenVars.h"

namespace pelloria::platform {

class Animation;
class DelayedCall;
class ITweenable;
class Timeline;
class Tween;

// The one clock of every tween, timeline and delayed call, stepped once per display frame.
// Tests make their own; the game uses shared(). Callbacks may create and kill anything, the
// engine included: what is created during a step first moves in the next one, what is killed
// never calls back again. Within a step tweens and timelines go in creation order, then the
// delayed calls in creation order.
class TweenEngine {
 public:
  TweenEngine();
  ~TweenEngine();
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;

  static TweenEngine& shared();

  // Moves the target's properties to vars.properties. A tween without a delay or duration ends
  // before this returns.
  std::shared_ptr<Tween> to(const std::shared_ptr<ITweenable>& target, double duration,
                            TweenVars vars);
  // The same, but first sets `from` on the target, and the properties it moves start there.
  std::shared_ptr<Tween> fromTo(const std::shared_ptr<ITweenable>& target, double duration,
                                const TweenVars::Properties& from, TweenVars vars);
  std::shared_ptr<Timeline> timeline(TimelineVars vars);
  // Calls `function` once after `delay` seconds. Without an owner nothing guards what it
  // captures: a call into an object that may die first must name it as the owner (its
  // shared_ptr, or an OwnerToken member), and is then dropped uncalled once it is gone.
  std::shared_ptr<DelayedCall> delayedCall(double delay, std::function<void()> function,
                                           std::weak_ptr<const void> owner = {},
                                           const void* key = nullptr);

  // Tweens of the target, waiting or running, inside timelines too.
  void killTweensOf(const ITweenable* target);
  // Delayed calls made with this key; a null key matches none.
  void killDelayedCallsTo(const void* key);
  // Every tween, timeline and delayed call, as at a change of screen.
  void killAll();

  // For tweens whose vars leave overwrite unset. Starts as All.
  void setDefaultOverwrite(Overwrite mode) { _defaultOverwrite = mode; }
  Overwrite defaultOverwrite() const { return _defaultOverwrite; }

  // One frame of the clock. Negative and NaN count as 0; a call from inside a callback is
  // ignored, a step cannot run inside itself.
  void advanceTime(double seconds);

 private:
  friend class Tween;
  friend class DelayedCall;

  std::shared_ptr<Tween> createTween(const std::shared_ptr<ITweenable>& target, double duration,
                                     TweenVars vars, std::int64_t offset, std::uint64_t group);
  std::shared_ptr<Tween> launch(std::shared_ptr<Tween> tween);
  template <typename Item>
  void advanceEach(std::vector<std::shared_ptr<Item>>& items, std::int64_t elapsed);
  void replaceTweensOf(const Tween& newer);
  void overwriteRunning(const Tween& newer);
  void sweep();
  void forget(const Tween& tween);
  void forget(const DelayedCall& call);

  std::vector<std::shared_ptr<Animation>> _animations;
  std::vector<std::shared_ptr<DelayedCall>> _delayedCalls;
  // Live tweens by target, for kills and overwrites; entries leave when the tween is dropped.
  PointerIndex<ITweenable, Tween> _tweensByTarget;
  // Live keyed calls by key, so a kill costs what that key scheduled, not every call waiting.
  PointerIndex<void, DelayedCall> _delayedCallsByKey;
  Overwrite _defaultOverwrite = Overwrite::All;
  std::uint64_t _lastGroup = 0;
  bool _stepping = false;
};

}  // namespace pelloria::platform
