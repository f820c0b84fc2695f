#pragma once

#include <memory>

#include "platform/events/EventDispatcher.h"

namespace pelloria {

class IGATrackingLibrary;

// The request the tracking library sends its hits through: each hit's outcome is handled by
// the library first, then announced to this request's listeners.
class QorGIFRequest : public platform::EventDispatcher {
 public:
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* IO_ERROR = "ioError";
  static constexpr const char* SECURITY_ERROR = "securityError";

  explicit QorGIFRequest(std::weak_ptr<IGATrackingLibrary> library) : _library(std::move(library)) {}

  void onComplete() { announce(COMPLETE); }
  void onIOError() { announce(IO_ERROR); }
  void onSecurityError() { announce(SECURITY_ERROR); }

 private:
  void announce(const char* type);

  std::weak_ptr<IGATrackingLibrary> _library;
};

}  // namespace pelloria
