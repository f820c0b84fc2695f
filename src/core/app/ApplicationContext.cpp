/*
 * Gives the application one place to add modules, start them and look up services, leaving the
 * module work to a registrator. Modules are added first, then initialize() starts them, and the
 * registrator's events are sent on to the context's own listeners. Service lookups try the modules
 * before the realization provider.
 */
#include "core/app/ApplicationContext.h"

#include "core/app/ApplicationContextEvent.h"
#include "core/app/IRealizationProvider.h"
#include "core/modules/DefaultModuleRegistrator.h"

namespace pelloria {

ApplicationContext::ApplicationContext()
    : _registrator(std::make_shared<DefaultModuleRegistrator>()),
      _forwardListener(platform::makeListener([this](platform::Event& event) {
        // A new event with the same type and data is sent, so listeners receive it from the
        // context, not from the registrator.
        ApplicationContextEvent again(event.type(), event.data());
        dispatchEvent(again);
      })) {
  _registrator->addEventListener(ApplicationContextEvent::EVENT_CONTEXT_INITIALIZED, _forwardListener);
  _registrator->addEventListener(ApplicationContextEvent::EVENT_MODULE_REINITIALIZED, _forwardListener);
}

void ApplicationContext::initialize(const std::shared_ptr<ParameterDictionary>& params) {
  _params = params;
  // shared_from_this() needs a shared_ptr owner, so the context must be made with make_shared, as
  // Application does.
  _registrator->startInitialization(std::static_pointer_cast<IApplicationContext>(shared_from_this()), params);
}

// True as soon as initialization has started; wait for EVENT_CONTEXT_INITIALIZED to know that it
// is complete.
bool ApplicationContext::isInitialized() const { return _registrator->isInitializationStarted(); }

void ApplicationContext::destroy() { _registrator->destroy(); }

std::shared_ptr<IModule> ApplicationContext::getModule(std::string_view name) const {
  return _registrator->getModule(name);
}

void ApplicationContext::addModule(const std::shared_ptr<IModule>& module) { _registrator->addModule(module); }

void ApplicationContext::reinitModule(const std::shared_ptr<IModule>& module) { _registrator->reinitModule(module); }

void ApplicationContext::setRealizationProvider(const std::shared_ptr<IRealizationProvider>& provider) {
  _realizations = provider;
}

Realization ApplicationContext::getRealizationByName(std::string_view name) const {
  // A module's service wins over the provider's under the same name; with neither, the result is
  // an empty Realization.
  if (auto service = _registrator->getRealization(name)) return service;
  return _realizations ? _realizations->getRealizationByName(name) : Realization{};
}

std::shared_ptr<IModule> ApplicationContext::getModuleFor(std::string_view interfaceName) const {
  return _registrator->getModuleFor(interfaceName);
}

std::vector<std::shared_ptr<IModule>> ApplicationContext::getModulesInitializedWithErrors() const {
  return _registrator->getModulesInitializedWithErrors();
}

}  // namespace pelloria
