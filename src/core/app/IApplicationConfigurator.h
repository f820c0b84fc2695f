#pragma once

#include <memory>
#include <vector>

#include "core/ParameterDictionary.h"

namespace pelloria {

class ApplicationMainLoopParameters;
class IApplicationContext;
class IApplicationPreloadManager;
class IGame;
class IModule;
class IRealizationProvider;

// What an application consists of: its modules in registration order, the module parameters,
// the main-loop settings, the preloader, the game object and the services it supplies itself.
class IApplicationConfigurator {
 public:
  virtual ~IApplicationConfigurator() = default;
  virtual const std::vector<std::shared_ptr<IModule>>& getApplicationModules() const = 0;
  virtual const std::shared_ptr<ParameterDictionary>& getModulesParameteres() const = 0;
  virtual const ApplicationMainLoopParameters& getMainLoopParameters() const = 0;
  virtual std::shared_ptr<IApplicationPreloadManager> getPreloadManager(
      const std::shared_ptr<IApplicationContext>& context) = 0;
  virtual std::shared_ptr<IGame> createGame(const ParameterDictionary& params) = 0;
  virtual std::shared_ptr<IRealizationProvider> getRealizationProvider() = 0;
};

}  // namespace pelloria
