#pragma once

#include <memory>
#include <string>

#include "core/analytic/IGATracker.h"
#include "platform/events/EventDispatcher.h"

namespace pelloria {

class GACallCache;
class IGATrackingLibrary;
class QorGIFRequest;

// The Google Analytics tracker of the analytics client: builds the library's tracker in process
// for an account and a domain, over a call cache that records what is asked before it exists,
// and forwards page views and events to it. Sends "ready" (data: this tracker) once built.
class GAQorTracker : public platform::EventDispatcher, public IGATracker {
 public:
  static constexpr const char* READY = "ready";
  static constexpr const char* IN_PROCESS_MODE = "inProcess";

  static std::shared_ptr<GAQorTracker> create(const std::string& domain, const std::string& account,
                                              std::shared_ptr<IGATrackingLibrary> library);
  ~GAQorTracker() override;

  bool isReady() const { return _ready; }
  // Builds the library's tracker; nothing once ready.
  void build();

  void trackPageview(const std::string& pageURL = "") override;
  bool trackEvent(const std::string& category, const std::string& action,
                  const std::optional<std::string>& label = std::nullopt,
                  double value = std::numeric_limits<double>::quiet_NaN()) override;

  const std::string& account() const { return _account; }
  void setAccount(std::string value) { _account = std::move(value); }
  const std::string& mode() const { return _mode; }
  void setMode(std::string value) { _mode = std::move(value); }
  const std::string& domain() const { return _domain; }
  bool visualDebug() const { return _visualDebug; }
  void setVisualDebug(bool value) { _visualDebug = value; }
  const std::shared_ptr<QorGIFRequest>& request() const { return _request; }

 private:
  GAQorTracker(std::string domain, std::string account, std::shared_ptr<IGATrackingLibrary> library);
  void stopListeningForHit();

  bool _ready = false;
  std::shared_ptr<IGATrackingLibrary> _library;
  std::shared_ptr<GACallCache> _cache;
  std::shared_ptr<IGATracker> _active;
  std::shared_ptr<QorGIFRequest> _request;
  std::string _account;
  std::string _mode = IN_PROCESS_MODE;
  std::string _domain;
  bool _visualDebug = false;
  platform::Listener _onHitOutcome;
};

}  // namespace pelloria
