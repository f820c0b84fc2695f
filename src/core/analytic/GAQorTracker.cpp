/*
 * Sends page views and events to one active target, which starts as the call cache and becomes the
 * library's tracker once that is built. Building replays the cached calls before the switch, so
 * they stay ahead of later ones. Without a library, or when it returns no tracker, calls go on
 * collecting in the cache.
 */
#include "core/analytic/GAQorTracker.h"

#include "core/analytic/GACallCache.h"
#include "core/analytic/IGATrackingLibrary.h"
#include "core/analytic/QorGIFRequest.h"

namespace pelloria {

namespace {

constexpr const char* kHitOutcomes[] = {QorGIFRequest::COMPLETE, QorGIFRequest::IO_ERROR,
                                        QorGIFRequest::SECURITY_ERROR};

}  // namespace

std::shared_ptr<GAQorTracker> GAQorTracker::create(const std::string& domain, const std::string& account,
                                                   std::shared_ptr<IGATrackingLibrary> library) {
  // Building waits until a shared pointer owns the object, since weak_from_this(), used by
  // trackPageview, is empty before that.
  std::shared_ptr<GAQorTracker> tracker(new GAQorTracker(domain, account, std::move(library)));
  tracker->build();
  return tracker;
}

GAQorTracker::GAQorTracker(std::string domain, std::string account, std::shared_ptr<IGATrackingLibrary> library)
    : _library(std::move(library)),
      _cache(std::make_shared<GACallCache>()),
      _active(_cache),
      _account(std::move(account)),
      _domain(std::move(domain)) {}

GAQorTracker::~GAQorTracker() { stopListeningForHit(); }

void GAQorTracker::build() {
  if (_ready || !_library) return;
  _request = std::make_shared<QorGIFRequest>(_library);
  // The library may already ask things of this tracker while it makes its own: the cache takes them.
  auto tracker = _library->createTracker(_account, _domain, _request);
  // The cache stays active and _ready stays false, so build() can be tried again.
  if (!tracker) return;
  if (_cache->size() > 0) _cache->replayOn(*tracker);
  _active = std::move(tracker);
  _ready = true;
  dispatchEventWith(READY, false, this);
}

void GAQorTracker::trackPageview(const std::string& pageURL) {
  // One listener serves all three outcomes and stays until the first arrives, so page views sent
  // meanwhile add no second one. It is attached before the call is forwarded, so an outcome
  // announced during that call is still caught.
  if (_request && !_onHitOutcome) {
    _onHitOutcome = platform::makeListener([this](platform::Event&) { stopListeningForHit(); }, weak_from_this());
    for (const char* type : kHitOutcomes) _request->addEventListener(type, _onHitOutcome);
  }
  _active->trackPageview(pageURL);
}

bool GAQorTracker::trackEvent(const std::string& category, const std::string& action,
                              const std::optional<std::string>& label, double value) {
  return _active->trackEvent(category, action, label, value);
}

void GAQorTracker::stopListeningForHit() {
  if (_request && _onHitOutcome)
    for (const char* type : kHitOutcomes) _request->removeEventListener(type, _onHitOutcome);
  _onHitOutcome.reset();
}

}  // namespace pelloria
