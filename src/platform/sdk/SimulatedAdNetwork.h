#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/AdScript.h"

namespace pelloria::platform {

class AdPanel;
class IRuntime;
class NativeContainer;

// What both simulated ad networks share: the runtime whose timers carry every answer to a later
// frame, the overlay that shows the ads, the run's script, fills after a delay and the play of
// one full-screen ad at a time.
class SimulatedAdNetwork {
 public:
  struct Show {
    std::string slot;
    std::vector<std::string> lines;  // the panel's texts, the first as its title
    bool rewarded = false;
    std::function<void()> started;
    std::function<void()> rewardGranted;
    std::function<void()> closed;
    std::function<void()> failed;
  };

  SimulatedAdNetwork();
  ~SimulatedAdNetwork();

  // A fresh network on this runtime and overlay: the ad shown, the fills and every pending
  // answer of the last one are dropped; the script stays.
  void attach(std::weak_ptr<IRuntime> runtime, std::weak_ptr<NativeContainer> overlay);
  void setScript(AdScript script);
  AdScript& script() { return _script; }
  // Detached, and the script back to its defaults.
  void reset();

  // Attached to a runtime and not switched off by the script.
  bool available() const;
  // Runs fn ms from now, on a later frame, unless reset before.
  void later(double ms, std::function<void()> fn);
  // After the fill delay the slot's next step decides: refused for a refusal, else filled, and
  // the slot holds an ad that plays by that step.
  void fill(const std::string& slot, std::function<void()> filled, std::function<void()> refused);
  bool isFilled(const std::string& slot) const { return _filled.contains(slot); }
  // Plays the slot's ad; with none, or while another ad shows, the show fails.
  void play(Show show);
  bool showing() const { return _current.has_value(); }
  const std::shared_ptr<AdPanel>& panel() const { return _panel; }

 private:
  struct Current {
    Show show;
    AdScript::Step step;
    double startMs = 0;
    double endMs = 0;
  };

  void tick();
  void finish(bool toTheEnd);
  std::shared_ptr<IRuntime> runtime() const { return _runtime.lock(); }

  std::weak_ptr<IRuntime> _runtime;
  std::weak_ptr<NativeContainer> _overlay;
  AdScript _script;
  std::map<std::string, AdScript::Step> _filled;
  std::optional<Current> _current;
  std::shared_ptr<AdPanel> _panel;
  std::uint64_t _ticker = 0;
  std::uint64_t _shows = 0;
  std::shared_ptr<const char> _epoch;  // the owner of pending answers; replaced on reset
};

}  // namespace pelloria::platform
