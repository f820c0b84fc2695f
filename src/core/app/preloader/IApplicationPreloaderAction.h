#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"

namespace pelloria {

class IApplicationContext;

// One step the preloader runs after the assets. It reports its end with an
// ApplicationPreloaderActionEvent on itself.
class IApplicationPreloaderAction : public platform::EventDispatcher {
 public:
  // Called once the shared assets have begun loading, before any action runs: the action may
  // start background work it will need, as its files arrive. Only execute() changes what the
  // game shows, plays or reports.
  virtual void prepare(const std::shared_ptr<IApplicationContext>& context) = 0;
  virtual void execute(const std::shared_ptr<IApplicationContext>& context) = 0;
  virtual double getProgressWeight() const = 0;
  virtual const std::string& getId() const = 0;
};

using PreloaderActions = std::vector<std::shared_ptr<IApplicationPreloaderAction>>;

}  // namespace pelloria
