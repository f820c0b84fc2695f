/*
 * Checks how a GAQorTracker passes page views and events to the tracker that an IGATrackingLibrary
 * makes for it. RecordingLibrary stands in for that library and writes creations, tracked calls
 * and hit outcomes into one log, so a single comparison checks both content and order. By refusing
 * to make a tracker it puts GAQorTracker into its waiting state, where calls are cached until a
 * later build() succeeds. The request tests fire outcomes by hand on tracker->request() and count
 * the listeners left on it.
 */
#include "core/analytic/GAQorTracker.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/analytic/GACallCache.h"
#include "core/analytic/GAEvent.h"
#include "core/analytic/IGATrackingLibrary.h"
#include "core/analytic/QorGIFRequest.h"

namespace pelloria {
namespace {

// The one double: a tracking library whose trackers record what they are asked.
struct RecordingLibrary : IGATrackingLibrary {
  // Holds a reference to the library's log, not a copy, so the library has to outlive the trackers
  // it made.
  struct Tracker : IGATracker {
    explicit Tracker(std::vector<std::string>& log) : log(log) {}
    void trackPageview(const std::string& pageURL) override { log.push_back("page " + pageURL); }
    bool trackEvent(const std::string& category, const std::string& action, const std::optional<std::string>& label,
                    double value) override {
      // A missing label is written as "-" and a missing value as "NaN". The NaN test must come
      // before the cast, because converting NaN to int is undefined. Level, Won, "7", 3 gives
      // "event Level/Won/7/3".
      log.push_back("event " + category + "/" + action + "/" + label.value_or("-") + "/" +
                    (std::isnan(value) ? std::string("NaN") : std::to_string(static_cast<int>(value))));
      return accepts;
    }
    std::vector<std::string>& log;
    bool accepts = true;
  };

  std::shared_ptr<IGATracker> createTracker(const std::string& account, const std::string& domain,
                                            const std::shared_ptr<QorGIFRequest>& request) override {
    // Logged before the refusal, so a failed attempt leaves a line too.
    log.push_back("create " + account + " " + domain);
    if (refuses) return nullptr;
    made = std::make_shared<Tracker>(log);
    return made;
  }
  void handleHitOutcome(const platform::Event& outcome) override { log.push_back("library " + outcome.type()); }

  std::vector<std::string> log;
  std::shared_ptr<Tracker> made;
  bool refuses = false;
};

TEST(GAQorTrackerTest, ItIsReadyOnceBuiltAndForwardsToTheLibrarysTracker) {
  const auto library = std::make_shared<RecordingLibrary>();
  const auto tracker = GAQorTracker::create("pelloria.example", "UA-1", library);
  EXPECT_TRUE(tracker->isReady());
  EXPECT_EQ(tracker->mode(), GAQorTracker::IN_PROCESS_MODE);
  // The tracker is already ready, so this build() must not add a second "create" line to the log
  // compared below.
  tracker->build();
  tracker->trackPageview("/levels");
  library->made->accepts = false;
  EXPECT_FALSE(tracker->trackEvent("Level", "Won", "7", 3)) << "the library's answer";
  EXPECT_EQ(library->log,
            (std::vector<std::string>{"create UA-1 pelloria.example", "page /levels", "event Level/Won/7/3"}));
}

TEST(GAQorTrackerTest, CallsMadeBeforeTheLibrarysTrackerExistsAreReplayedOnItInOrder) {
  const auto library = std::make_shared<RecordingLibrary>();
  library->refuses = true;  // its tracker cannot be made yet
  const auto tracker = GAQorTracker::create("d", "a", library);
  EXPECT_FALSE(tracker->isReady());
  tracker->trackPageview("/early");
  EXPECT_TRUE(tracker->trackEvent("Boot", "Start")) << "taken by the cache";
  int ready = 0;
  // Counts an event only if its data is this very tracker; data of another type makes any_cast
  // throw.
  const auto onReady = platform::makeListener(
      [&](platform::Event& event) { ready += std::any_cast<GAQorTracker*>(event.data()) == tracker.get(); });
  tracker->addEventListener(GAQorTracker::READY, onReady);
  library->refuses = false;
  // Drops the "create" line of the refused attempt, so the expected log starts with the one that
  // succeeds.
  library->log.clear();
  tracker->build();
  EXPECT_TRUE(tracker->isReady());
  EXPECT_EQ(ready, 1);
  tracker->build();
  EXPECT_EQ(ready, 1) << "building again does nothing";
  tracker->trackPageview("/late");
  EXPECT_EQ(library->log,
            (std::vector<std::string>{"create a d", "page /early", "event Boot/Start/-/NaN", "page /late"}));
}

TEST(GAQorTrackerTest, RequestListenersHearEveryOutcomeAfterTheLibraryAndAPageViewStopsListeningAfterItsHit) {
  const auto library = std::make_shared<RecordingLibrary>();
  const auto tracker = GAQorTracker::create("d", "a", library);
  const auto& request = *tracker->request();
  const auto onOutcome = platform::makeListener([&](platform::Event& event) { library->log.push_back("heard " + event.type()); });
  for (const char* type : {QorGIFRequest::COMPLETE, QorGIFRequest::IO_ERROR, QorGIFRequest::SECURITY_ERROR})
    tracker->request()->addEventListener(type, onOutcome);
  library->log.clear();
  tracker->request()->onComplete();
  tracker->request()->onIOError();
  tracker->request()->onSecurityError();
  EXPECT_EQ(library->log, (std::vector<std::string>{"library complete", "heard complete", "library ioError",
                                                    "heard ioError", "library securityError", "heard securityError"}));

  // One success and one failure: a hit that ends either way must take the tracker's listener off
  // COMPLETE. The count goes from 1 (onOutcome) to 2 and back to 1.
  for (const auto& fail : {&QorGIFRequest::onComplete, &QorGIFRequest::onIOError}) {
    tracker->trackPageview("/p");
    EXPECT_EQ(request.entryCount(QorGIFRequest::COMPLETE), 2u) << "the tracker listens for its hit";
    ((*tracker->request()).*fail)();
    // Compacted before counting, so that entryCount shows what remains registered.
    tracker->request()->compact();
    EXPECT_EQ(request.entryCount(QorGIFRequest::COMPLETE), 1u) << "and no longer once it ended";
    EXPECT_EQ(request.entryCount(QorGIFRequest::SECURITY_ERROR), 1u);
  }
}

TEST(GAQorTrackerTest, AnEventWithOnlyACategoryAndAnActionHasNoLabelAndNoValue) {
  const GAEvent event("Level", "Won");
  EXPECT_FALSE(event.label().has_value());
  EXPECT_TRUE(std::isnan(event.value()));
}

}  // namespace
}  // namespace pelloria
