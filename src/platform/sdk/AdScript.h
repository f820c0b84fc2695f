#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace pelloria::platform {

// How a simulated ad network behaves in this run (docs/sandbox.md). Each fill of a slot (a
// MediaBrix zone, or Supersonic's "interstitial" and "rewarded") takes the next step of that
// slot's list, and the ad it fills plays by that step; an empty list watches to the end.
struct AdScript {
  enum class Word {
    Watch,       // shown to the end: reward (rewarded kinds), then closed
    Close,       // closed by the person after closeAtMs: no reward
    Refuse,      // no fill (MediaBrix: no ad; Supersonic: not available)
    Fail,        // filled, but the show fails
    Hang,        // filled, but the show never answers
    LateCredit,  // shown to the end, closed, and only then rewarded
  };
  struct Step {
    Word word = Word::Watch;
    double closeAtMs = 0;
    bool operator==(const Step&) const = default;
  };
  // A report the network sends unasked, atMs after it started.
  struct Report {
    double atMs = 0;
    std::string name;
    std::optional<std::string> text;
  };

  bool available = true;  // false: the device has no such SDK and every call does nothing
  double fillDelayMs = 1000;
  double rewardedMs = 15000;  // rescue and rewarded ads
  double interstitialMs = 5000;
  std::set<std::string> interstitialSlots;  // the slots whose ads are interstitials
  std::map<std::string, std::deque<Step>> steps;
  std::vector<Report> reports;

  // One step as written in a script: "watch", "close 9000" (ms), "refuse", "fail", "hang",
  // "late-credit". Nothing for any other text.
  static std::optional<Step> parseStep(std::string_view text);
  // A comma-separated list of steps; nothing when any of them is not a step.
  static std::optional<std::deque<Step>> parseSteps(std::string_view text);

  // Takes the slot's next step (watch once the list is used up).
  Step next(const std::string& slot);
  double durationMs(const std::string& slot) const;
};

}  // namespace pelloria::platform
