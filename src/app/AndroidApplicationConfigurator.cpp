#include "app/AndroidApplicationConfigurator.h"

#include "core/Logger.h"
#include "core/MakeInitialized.h"
#include "core/ads/AdsModuleMediabrix.h"
#include "core/ads/SupersonicAdsModule.h"
#include "core/gameservice/GameServicesModule.h"
#include "core/iap/IAPConstants.h"
#include "core/iap/IAPModule.h"
#include "core/networking/NetworkServiceModule.h"
#include "core/storage/StorageManagerLocalStore.h"
#include "device/DeviceProperties.h"
#include "game/AndroidGame.h"
#include "game/notifications/PushNotificationsManager.h"
#include "platform/crypto/UniqueIdGenerator.h"
#include "platform/store/ILocalStore.h"
#include "platform/store/ILocalStoreProvider.h"
#include "platform/store/SqliteLocalStoreProvider.h"

namespace pelloria {

namespace {

// Present and not empty: an empty text, a zero or false count as not set.
std::optional<std::string> storedId(const platform::LocalValue& value) {
  return std::visit(
      [](const auto& stored) -> std::optional<std::string> {
        using T = std::decay_t<decltype(stored)>;
        if constexpr (std::is_same_v<T, std::string>) {
          if (!stored.empty()) return stored;
        } else if constexpr (std::is_same_v<T, bool>) {
          if (stored) return std::string("true");
        } else if constexpr (std::is_same_v<T, double>) {
          if (stored != 0) return Logger::toText(stored);
        } else {
          if (stored != 0) return std::to_string(stored);
        }
        return std::nullopt;
      },
      value);
}

}  // namespace

// The public half of the sandbox store's test key (assets/platform/billing-sandbox.pem); a build
// for a real store sets its own.
const char* const AndroidApplicationConfigurator::DEFAULT_BILLING_PUBLIC_KEY =
    "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAk+PUYjAlN8hd4nKOpXiTzDG73CljpGPXuP1HCLX71ZFAWJSMRtZIbZMrdEgLVzvfeTGc"
    "YXHEi/+1KiTe+8ttmHks+ITYeZAaNipDwDZ+HhtSJMVyf5NnSsDOUcXk3adx2s8bH8qbd3GVKEfmEUGCJ5RI4mDjsMk4fMYPEI50m+aN2mcfJ38Q"
    "vIwYv3aDQo5BWpQAnnZw1fMhDqCt3PU++mld0gd0vEBekRtp6XyoJMIwu2joOAp4Sq1NB3KDDHkrVkWg8P26bEZxYRfmi8f1GgZw2qPJbfBPYrTu"
    "gSfESko0QGPptiQJxnMAUI6jtK5WZc6OGIY6VFlVhVOo05YpHQIDAQAB";

AndroidApplicationConfigurator::AndroidApplicationConfigurator(PreloaderActions actions, GameSettings settings,
                                                               std::shared_ptr<platform::ILocalStoreProvider> stores)
    : BaseApplicationConfigurator(std::move(actions), std::move(settings)),
      _stores(stores ? std::move(stores) : std::make_shared<platform::SqliteLocalStoreProvider>()) {}

void AndroidApplicationConfigurator::initialize() {
  BaseApplicationConfigurator::initialize();
  auto& params = *_params;
  const std::string userId = persistentAdUserId();
  _modules.push_back(std::make_shared<GameServicesModule>());
  _modules.push_back(std::make_shared<SupersonicAdsModule>());
  params[SupersonicAdsModule::PARAM_APP_ID] = _settings.get(SETTING_SUPERSONIC_APP_KEY, DEFAULT_SUPERSONIC_APP_KEY,
                                                            SettingForms::exactly(8, SettingForms::isLowerHexDigit));
  params[SupersonicAdsModule::PARAM_USER_APP_ID] = userId;
  params[SupersonicAdsModule::PARAMS_REWARDED_INITIAL] = std::any();
  _modules.push_back(std::make_shared<AdsModuleMediabrix>());
  params[AdsModuleMediabrix::PARAM_APP_ID] = _settings.get(SETTING_MEDIABRIX_APP_ID, DEFAULT_MEDIABRIX_APP_ID,
                                                           SettingForms::exactly(10, SettingForms::isLetterOrDigit));
  // Only over https: the manifest says what the network shows and runs in the game.
  params[AdsModuleMediabrix::PARAM_BASE_URL] = _settings.get(SETTING_MEDIABRIX_MANIFEST, DEFAULT_MEDIABRIX_MANIFEST,
                                                             SettingForms::addressWithPath("https", "/v2/manifest"));
  _modules.push_back(std::make_shared<NetworkServiceModule>());
  _modules.push_back(std::make_shared<IAPModule>());
  params[IAPModule::PARAM_APP_PUBLIC_KEY] =
      _settings.get(SETTING_BILLING_PUBLIC_KEY, DEFAULT_BILLING_PUBLIC_KEY, SettingForms::isPublicKey);
  params[IAPModule::PARAM_DEFAULT_MODE] = IAPConstants::MODE_ONLINE_PROCESSING;
  PushNotificationsManager::configure(_settings);
  // Starts the device query; the answers are class-wide, so the object is not kept.
  DeviceProperties();
}

std::shared_ptr<IGame> AndroidApplicationConfigurator::createGame(const ParameterDictionary& params) {
  return makeInitialized<AndroidGame>(params);
}

// A store that cannot be opened, written or flushed costs only the id's persistence: the fresh
// id serves this run and the next run tries again.
std::string AndroidApplicationConfigurator::persistentAdUserId() {
  std::string id = platform::UniqueIdGenerator().next();
  const platform::LocalStoreOpening opening = _stores->open(SHARED_OBJECT_NAME, std::string(USER_ID_STORE_PATH));
  // Damage to this store is told like damage to the game's own.
  StorageManagerLocalStore::logFindings(opening);
  const auto& store = opening.store;
  if (!store) return id;
  if (const auto value = store->get(USER_ID_KEY))
    if (auto stored = storedId(*value)) return *stored;
  store->set(USER_ID_KEY, id);
  store->flush();
  return id;
}

}  // namespace pelloria
