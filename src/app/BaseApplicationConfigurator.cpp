/*
 * Fills the module list and the parameter dictionary that the application starts from. initialize
 * runs the framework's part, then adds the modules, then sets their parameters. The same settings
 * object also configures several classes through static calls, and the analytics session is built
 * from what one of them then reports. A derived configurator adds its own modules and parameters
 * after this has run.
 */
#include "app/BaseApplicationConfigurator.h"

#include <filesystem>

#include "ads/MediabrixAdManager.h"
#include "constants/AnalyticsProperties.h"
#include "constants/GameProperties.h"
#include "core/MakeInitialized.h"
#include "core/analytic/AnalyticModule.h"
#include "core/networking/ServiceStateController.h"
#include "core/analytic/CAInfo.h"
#include "core/animation/AnimationModule.h"
#include "core/app/GlobalParams.h"
#include "core/assets/AssetsModule.h"
#include "core/crypto/EncryptionModule.h"
#include "core/eventbus/EventBusModule.h"
#include "core/fsm/FSMModule.h"
#include "core/localization/LocalizationModule.h"
#include "core/panels/PanelManagerModule.h"
#include "core/poolmanager/PoolManagerModule.h"
#include "core/sounds/SoundModule.h"
#include "core/storage/StorageModule.h"
#include "core/ui/GuiModule.h"
#include "game/Game.h"

namespace pelloria {

BaseApplicationConfigurator::BaseApplicationConfigurator(PreloaderActions actions, GameSettings settings)
    : ApplicationConfigurator(std::move(actions)), _settings(std::move(settings)) {}

// Only the folder is joined here: an application directory of "/app" gives "/app/assets/config".
GameSettings BaseApplicationConfigurator::loadSettings(const std::string& applicationDirectory) {
  return GameSettings::load(std::filesystem::path(applicationDirectory) / SETTINGS_FOLDER);
}

// An override has to call this first, as the Android configurator does, so that its own modules
// land behind these and its parameters are written after the shared ones.
void BaseApplicationConfigurator::initialize() {
  ApplicationConfigurator::initialize();
  addModules();
  setParameters();
}

void BaseApplicationConfigurator::addModules() {
  _modules.push_back(std::make_shared<AnalyticModule>());
  _modules.push_back(std::make_shared<AnimationModule>());
  _modules.push_back(std::make_shared<AssetsModule>());
  _modules.push_back(std::make_shared<EncryptionModule>());
  _modules.push_back(std::make_shared<EventBusModule>());
  _modules.push_back(std::make_shared<FSMModule>());
  _modules.push_back(std::make_shared<GuiModule>());
  _modules.push_back(std::make_shared<LocalizationModule>());
  _modules.push_back(std::make_shared<PanelManagerModule>());
  _modules.push_back(std::make_shared<PoolManagerModule>());
  _modules.push_back(std::make_shared<SoundModule>());
  _modules.push_back(std::make_shared<StorageModule>());
}

void BaseApplicationConfigurator::setParameters() {
  auto& params = *_params;
  params[EventBusModule::PARAM_USE_POOLMANAGER] = true;
  params[LocalizationModule::PARAM_BASE_LOCATION] = getBaseLocation();
  // The dictionary holds std::any values, which keep the exact type they are given. Without the
  // std::string wrapper a const char* would be stored, and a reader asking for a std::string would
  // fail.
  params[LocalizationModule::PARAM_DEFAULT_LOCALE] = std::string(DEFAULT_LOCALE);
  params[LocalizationModule::PARAM_SUPPORTED_LOCALES] = std::string(SUPPORTED_LOCALES);
  params[StorageModule::PARAM_SHARED_OBJECT_NAME] = std::string(SHARED_OBJECT_NAME);
  // This has to run before the session below is built, because the session takes its version,
  // application, host and session ids from AnalyticsProperties.
  AnalyticsProperties::configure(_settings);
  networking::ServiceStateController::configure(_settings);
  GameProperties::configure(_settings);
  MediabrixAdManager::configure(_settings);
  auto session = std::make_shared<const SessionInfo>(AnalyticsProperties::AppVersion(), AnalyticsProperties::AppID(),
                                                     AnalyticsProperties::HostID(), AnalyticsProperties::sessionID());
  // The value is stored as a shared_ptr to a const CAInfo, so a reader has to ask for exactly that
  // type, const included.
  params[AnalyticModule::CONNECT_ANALYTIC] = std::make_shared<const CAInfo>(
      // The secure address: every message carries the player's and the device's ids.
      std::move(session), AnalyticsProperties::SecureConnectServerUrl(), ValidationOptions::Silent,
      Settings(1000, 1000, 5, ValidationOptions::RaiseErrors));
}

// Makes the plain game; the Android configurator overrides this to make its own.
std::shared_ptr<IGame> BaseApplicationConfigurator::createGame(const ParameterDictionary& params) {
  return makeInitialized<Game>(params);
}

// No separator is inserted, so the base URL must end in a slash: "app:/" gives "app:/assets/".
std::string BaseApplicationConfigurator::getBaseLocation() { return GlobalParams::baseURL() + "assets/"; }

}  // namespace pelloria
