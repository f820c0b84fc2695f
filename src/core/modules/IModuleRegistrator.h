#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/ParameterDictionary.h"
#include "core/modules/Realization.h"
#include "platform/events/EventDispatcher.h"

namespace pelloria {

class IApplicationContext;
class IModule;

// Registers modules, initialises them in dependency order, one at a time, and keeps the table
// of their services. Reports "event.appContext.initialized" when the last module has finished.
class IModuleRegistrator : public platform::EventDispatcher {
 public:
  virtual bool addModule(const std::shared_ptr<IModule>& module) = 0;
  virtual std::shared_ptr<IModule> getModule(std::string_view name) const = 0;
  virtual std::shared_ptr<IModule> getModuleFor(std::string_view interfaceName) const = 0;
  virtual void reinitModule(const std::shared_ptr<IModule>& module) = 0;
  virtual void startInitialization(const std::shared_ptr<IApplicationContext>& context,
                                   const std::shared_ptr<ParameterDictionary>& params) = 0;
  virtual bool isInitializationStarted() const = 0;
  virtual void destroy() = 0;
  virtual Realization getRealization(std::string_view interfaceName) const = 0;
  virtual std::vector<std::shared_ptr<IModule>> getModulesInitializedWithErrors() const = 0;
};

}  // namespace pelloria
