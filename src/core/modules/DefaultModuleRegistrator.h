#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/SimpleMap.h"
#include "core/modules/IModuleRegistrator.h"
#include "core/modules/ModuleDependencySolver.h"

namespace pelloria {

// The module registry: registration, validation, the dependency order and the one-at-a-time
// initialisation. It waits for each module's report without a time-out.
class DefaultModuleRegistrator : public IModuleRegistrator {
 public:
  DefaultModuleRegistrator();

  bool addModule(const std::shared_ptr<IModule>& module) override;
  std::shared_ptr<IModule> getModule(std::string_view name) const override;
  std::shared_ptr<IModule> getModuleFor(std::string_view interfaceName) const override;
  void reinitModule(const std::shared_ptr<IModule>& module) override;
  void startInitialization(const std::shared_ptr<IApplicationContext>& context,
                           const std::shared_ptr<ParameterDictionary>& params) override;
  bool isInitializationStarted() const override { return _isInitializaionStarted; }
  void destroy() override;
  Realization getRealization(std::string_view interfaceName) const override;
  std::vector<std::shared_ptr<IModule>> getModulesInitializedWithErrors() const override;

 private:
  using Clock = std::chrono::steady_clock;

  std::vector<std::shared_ptr<IModule>> knownModules() const;
  void validate() const;
  void initializeModule(const std::string& name);
  void runInitialize(IModule& module);
  void onModuleInitialized(platform::Event& event);
  void onModuleReinitialized(platform::Event& event);
  // Takes the report off the module, records its final state and copies its services.
  void acceptReport(IModule& module, const platform::Event& event, const platform::Listener& listener,
                    const char* verb);
  void initializeNext();

  Clock::time_point _time;
  std::vector<std::string> _solvedModules;
  std::size_t _idxProcessedModule = 0;
  SimpleMap<std::shared_ptr<IModule>> _knownModules;
  ModuleDependencySolver _solver;
  SimpleMap<Realization> _realizations;
  bool _isInitializaionStarted = false;
  // The context owns this registry: held weakly so the two do not keep each other alive.
  std::weak_ptr<IApplicationContext> _ctx;
  std::shared_ptr<ParameterDictionary> _params;
  platform::Listener _completionListener;
  platform::Listener _reinitListener;
};

}  // namespace pelloria
