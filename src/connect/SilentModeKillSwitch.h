#pragma once

#include <memory>

#include "connect/IDispatcher.h"

namespace pelloria {

class IEnvironment;

// In front of the worker: in silent mode no work is taken.
class SilentModeKillSwitch : public IDispatcher {
 public:
  SilentModeKillSwitch(std::shared_ptr<IDispatcher> dispatcher, std::shared_ptr<const IEnvironment> environment)
      : _dispatcher(std::move(dispatcher)), _environment(std::move(environment)) {}

  std::shared_ptr<IAsyncAction> invoke(std::function<void()> work) override;

 private:
  std::shared_ptr<IDispatcher> _dispatcher;
  std::shared_ptr<const IEnvironment> _environment;
};

}  // namespace pelloria
