#pragma once

#include <memory>
#include <string>

namespace pelloria {

namespace platform {
class Event;
}

class IGATracker;
class QorGIFRequest;

// What the Google Analytics bridge needs of a tracking library: its tracker for an account
// and a domain, sending its hits through the bridge's request object, and its own handling of
// a hit's outcome. No such library is part of this build.
class IGATrackingLibrary {
 public:
  virtual ~IGATrackingLibrary() = default;

  virtual std::shared_ptr<IGATracker> createTracker(const std::string& account, const std::string& domain,
                                                    const std::shared_ptr<QorGIFRequest>& request) = 0;
  virtual void handleHitOutcome(const platform::Event& outcome) {}
};

}  // namespace pelloria
