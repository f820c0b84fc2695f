#pragma once

#include <string>

#include "core/app/ApplicationConfigurator.h"
#include "core/data/GameSettings.h"

namespace pelloria {

// The framework's twelve modules, the locales, the game's local store and the analytics
// session. The settings are read once at start-up; the values built in are their defaults.
class BaseApplicationConfigurator : public ApplicationConfigurator {
 public:
  static constexpr const char* SETTINGS_FOLDER = "assets/config";
  static constexpr const char* DEFAULT_LOCALE = "en-US";
  static constexpr const char* SUPPORTED_LOCALES = "de-DE,en-US,es-ES,fr-FR,it-IT";
  static constexpr const char* SHARED_OBJECT_NAME = "PelloriaSO";

  explicit BaseApplicationConfigurator(PreloaderActions actions = {}, GameSettings settings = {});

  // The shipped settings of the application's folder, under the user's own.
  static GameSettings loadSettings(const std::string& applicationDirectory);

  void initialize() override;
  std::shared_ptr<IGame> createGame(const ParameterDictionary& params) override;

 protected:
  static std::string getBaseLocation();

  GameSettings _settings;

 private:
  void addModules();
  void setParameters();
};

}  // namespace pelloria
