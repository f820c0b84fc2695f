#pragma once

#include <memory>

#include "platform/events/EventDispatcher.h"

namespace pelloria {

class ApplicationPreloaderView;

// Brings the start-up assets into memory and runs the preloader actions, behind a progress
// view; reports "complete" once when all is done.
class IApplicationPreloadManager : public platform::EventDispatcher {
 public:
  virtual void initialize() = 0;
  // The same view for the whole life of the manager, also after destroy().
  virtual std::shared_ptr<ApplicationPreloaderView> getView() const = 0;
  virtual void destroy() = 0;
};

}  // namespace pelloria
