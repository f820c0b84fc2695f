#pragma once

#include <memory>
#include <vector>

#include "core/SimpleMap.h"
#include "core/app/ApplicationMainLoopParameters.h"
#include "core/app/IApplicationConfigurator.h"
#include "core/app/IRealizationProvider.h"
#include "core/app/IScreenResolutionResolver.h"
#include "core/app/preloader/IApplicationPreloaderAction.h"

namespace pelloria {

// The base of the game's configurators. Subclasses fill the module list and the parameters in
// their initialize() hook (calling this one first); make them with makeInitialized<T>(actions).
// It is also the context's realization provider of last resort and the screen-resolution
// resolver, which it files under its own interface name.
class ApplicationConfigurator : public IApplicationConfigurator,
                                public IRealizationProvider,
                                public IScreenResolutionResolver,
                                public std::enable_shared_from_this<ApplicationConfigurator> {
 public:
  explicit ApplicationConfigurator(PreloaderActions actions = {});

  // The hook the construction ends with: an empty module list, an empty dictionary and the
  // default main-loop settings.
  virtual void initialize();

  const std::vector<std::shared_ptr<IModule>>& getApplicationModules() const override { return _modules; }
  const std::shared_ptr<ParameterDictionary>& getModulesParameteres() const override { return _params; }
  const ApplicationMainLoopParameters& getMainLoopParameters() const override { return _mainLoopParams; }
  std::shared_ptr<IApplicationPreloadManager> getPreloadManager(
      const std::shared_ptr<IApplicationContext>& context) override;
  std::shared_ptr<IGame> createGame(const ParameterDictionary& params) override { return nullptr; }
  std::shared_ptr<IRealizationProvider> getRealizationProvider() override;

  void init(const std::shared_ptr<IApplicationContext>& context) override {}
  Realization getRealizationByName(std::string_view name) const override { return _realizations.get(name); }
  void addRealizationByName(std::string_view name, Realization realization) override;
  void clear() override { _realizations.clear(); }

  void setStage(const std::shared_ptr<platform::IRuntime>& stage) override { _stage = stage; }
  int getAssetsSubFolderIndexForTextures() const override { return 1; }
  double getTextureScaleX() const override { return 1; }
  double getTextureScaleY() const override { return 1; }

 protected:
  std::vector<std::shared_ptr<IModule>> _modules;
  std::shared_ptr<ParameterDictionary> _params;
  ApplicationMainLoopParameters _mainLoopParams;
  PreloaderActions _actions;
  SimpleMap<Realization> _realizations;
  std::weak_ptr<platform::IRuntime> _stage;
};

}  // namespace pelloria
