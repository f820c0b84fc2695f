#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/tween/Easing.h"
#include "platform/tween/FixedList.h"
#include "platform/tween/Overwrite.h"

namespace pelloria::platform {

// Everything about a tween but its target and duration, written with designated initializers:
//   {.properties = {{"alpha", 0}, {"scaleX", 0.4}}, .ease = Easing::backIn, .onComplete = done}
struct TweenVars {
  struct Property {
    std::string name{};
    double value = 0;
  };
  // Kept in place, so a tween's vars cost no allocation.
  static constexpr std::size_t kMostProperties = 6;
  using Properties = FixedList<Property, kMostProperties>;

  Properties properties{};  // end values; one the target lacks is skipped
  double delay = 0;                    // seconds before it starts
  Easing::Function ease = Easing::quadOut;
  int repeat = 0;     // further cycles after the first; negative repeats until killed
  bool yoyo = false;  // every other cycle runs backwards
  std::optional<Overwrite> overwrite{};  // the engine's default when unset
  // What the callbacks reach into besides the target (a shared_ptr or an OwnerToken): once it
  // is gone the tween stops and its callbacks are dropped uncalled.
  std::weak_ptr<const void> owner{};
  std::function<void()> onStart{};       // once, when the delay is over
  std::function<void()> onUpdate{};      // after every change of the values
  std::function<void()> onComplete{};    // once, at the end; never after a kill
};

}  // namespace pelloria::platform
