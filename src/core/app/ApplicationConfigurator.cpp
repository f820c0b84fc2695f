#include "core/app/ApplicationConfigurator.h"

#include "core/app/preloader/ApplicationPreloadManager.h"

namespace pelloria {

ApplicationConfigurator::ApplicationConfigurator(PreloaderActions actions)
    : _params(std::make_shared<ParameterDictionary>()), _actions(std::move(actions)) {
  // Filed without ownership: the configurator would otherwise own itself. The Application keeps
  // it for the whole run, longer than any user of the resolver.
  addRealization<IScreenResolutionResolver>(
      std::shared_ptr<IScreenResolutionResolver>(std::shared_ptr<void>(), static_cast<IScreenResolutionResolver*>(this)));
}

void ApplicationConfigurator::initialize() {
  _modules.clear();
  _params = std::make_shared<ParameterDictionary>();
  _mainLoopParams = ApplicationMainLoopParameters();
}

std::shared_ptr<IApplicationPreloadManager> ApplicationConfigurator::getPreloadManager(
    const std::shared_ptr<IApplicationContext>& context) {
  return std::make_shared<ApplicationPreloadManager>(context, _actions);
}

std::shared_ptr<IRealizationProvider> ApplicationConfigurator::getRealizationProvider() {
  return std::static_pointer_cast<IRealizationProvider>(shared_from_this());
}

void ApplicationConfigurator::addRealizationByName(std::string_view name, Realization realization) {
  _realizations.put(name, std::move(realization));
}

}  // namespace pelloria
