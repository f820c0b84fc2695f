#pragma once

#include <functional>
#include <vector>

#include "core/analytic/IGATracker.h"

namespace pelloria {

// Stands in for the tracker until the real one exists: records the calls made to it and
// replays them, in order, on the real tracker.
class GACallCache : public IGATracker {
 public:
  void trackPageview(const std::string& pageURL = "") override;
  bool trackEvent(const std::string& category, const std::string& action,
                  const std::optional<std::string>& label = std::nullopt,
                  double value = std::numeric_limits<double>::quiet_NaN()) override;

  std::size_t size() const { return _calls.size(); }
  // Replays every recorded call on the tracker and forgets them.
  void replayOn(IGATracker& tracker);

 private:
  std::vector<std::function<void(IGATracker&)>> _calls;
};

}  // namespace pelloria
