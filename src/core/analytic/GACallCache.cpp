/*
 * Stores tracker calls as closures and later runs them on a real tracker.
 */
#include "core/analytic/GACallCache.h"

namespace pelloria {

void GACallCache::trackPageview(const std::string& pageURL) {
  _calls.push_back([pageURL](IGATracker& tracker) { tracker.trackPageview(pageURL); });
}

bool GACallCache::trackEvent(const std::string& category, const std::string& action,
                             const std::optional<std::string>& label, double value) {
  // Captures copies, because the referenced arguments may be gone by the time of the replay.
  _calls.push_back([=](IGATracker& tracker) { tracker.trackEvent(category, action, label, value); });
  return true;  // taken; the real tracker judges it when replayed
}

void GACallCache::replayOn(IGATracker& tracker) {
  // Moved out first, so a call recorded during the replay goes into the emptied list and does not
  // disturb the loop.
  auto calls = std::move(_calls);
  _calls.clear();
  for (const auto& call : calls) call(tracker);
}

}  // namespace pelloria
