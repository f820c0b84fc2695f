#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/ParameterDictionary.h"
#include "core/modules/Realization.h"
#include "platform/events/EventDispatcher.h"

namespace pelloria {

class IModule;
class IRealizationProvider;

// The service registry the rest of the application holds. A service is filed under the
// qualified name of its interface (package path with dots, "::", the interface's name), which
// every service interface carries as its constant NAME:
//   auto panels = context->getRealization<IPanelManager>();
// Reports "event.appContext.initialized" once every module has finished.
class IApplicationContext : public platform::EventDispatcher {
 public:
  virtual void initialize(const std::shared_ptr<ParameterDictionary>& params) = 0;
  virtual bool isInitialized() const = 0;
  virtual void destroy() = 0;
  virtual std::shared_ptr<IModule> getModule(std::string_view name) const = 0;
  virtual void addModule(const std::shared_ptr<IModule>& module) = 0;
  virtual void reinitModule(const std::shared_ptr<IModule>& module) = 0;
  virtual void setRealizationProvider(const std::shared_ptr<IRealizationProvider>& provider) = 0;
  // A module's service, else the provider's, else null.
  virtual Realization getRealizationByName(std::string_view name) const = 0;
  virtual std::shared_ptr<IModule> getModuleFor(std::string_view interfaceName) const = 0;
  virtual std::shared_ptr<ParameterDictionary> getInitParameters() const = 0;
  virtual std::vector<std::shared_ptr<IModule>> getModulesInitializedWithErrors() const = 0;

  template <class Interface>
  std::shared_ptr<Interface> getRealization() const {
    return getRealizationByName(Interface::NAME).template as<Interface>();
  }
  template <class Interface>
  std::shared_ptr<IModule> getModuleFor() const {
    return getModuleFor(Interface::NAME);
  }
};

}  // namespace pelloria
