#pragma once

#include <memory>

#include "core/app/IApplicationContext.h"

namespace pelloria {

class IModuleRegistrator;

// The context over the default module registry; it passes the registry's reports on to its
// own listeners. Made with std::make_shared: it hands itself to the modules.
class ApplicationContext : public IApplicationContext {
 public:
  ApplicationContext();

  void initialize(const std::shared_ptr<ParameterDictionary>& params) override;
  bool isInitialized() const override;
  void destroy() override;
  std::shared_ptr<IModule> getModule(std::string_view name) const override;
  void addModule(const std::shared_ptr<IModule>& module) override;
  void reinitModule(const std::shared_ptr<IModule>& module) override;
  void setRealizationProvider(const std::shared_ptr<IRealizationProvider>& provider) override;
  Realization getRealizationByName(std::string_view name) const override;
  std::shared_ptr<IModule> getModuleFor(std::string_view interfaceName) const override;
  using IApplicationContext::getModuleFor;
  std::shared_ptr<ParameterDictionary> getInitParameters() const override { return _params; }
  std::vector<std::shared_ptr<IModule>> getModulesInitializedWithErrors() const override;

 private:
  std::shared_ptr<IModuleRegistrator> _registrator;
  std::shared_ptr<IRealizationProvider> _realizations;
  std::shared_ptr<ParameterDictionary> _params;
  platform::Listener _forwardListener;
};

}  // namespace pelloria
