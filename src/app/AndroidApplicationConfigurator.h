#pragma once

#include <memory>
#include <string>

#include "app/BaseApplicationConfigurator.h"

namespace pelloria::platform {
class ILocalStoreProvider;
}

namespace pelloria {

// The game's configurator: the base's modules, then the game service, the two ad networks, the
// backend client and the store billing, the persistent ad user id and the device query.
class AndroidApplicationConfigurator : public BaseApplicationConfigurator {
 public:
  // The ad user id lives in a store of its own: the game's name, but the local path "/".
  static constexpr const char* USER_ID_STORE_PATH = "/";
  static constexpr const char* USER_ID_KEY = "PelloriaUserID";

  static constexpr const char* SETTING_SUPERSONIC_APP_KEY = "ads.supersonic.appKey";
  static constexpr const char* SETTING_MEDIABRIX_APP_ID = "ads.mediabrix.appId";
  static constexpr const char* SETTING_MEDIABRIX_MANIFEST = "ads.mediabrix.manifestUrl";
  static constexpr const char* SETTING_BILLING_PUBLIC_KEY = "billing.publicKey";
  static constexpr const char* DEFAULT_SUPERSONIC_APP_KEY = "5e2b9a71";
  static constexpr const char* DEFAULT_MEDIABRIX_APP_ID = "Pl7rKq2xVd";
  static constexpr const char* DEFAULT_MEDIABRIX_MANIFEST = "https://mediabrix.pelloria.example/v2/manifest";
  static const char* const DEFAULT_BILLING_PUBLIC_KEY;

  // Without a store provider the device's own stores are used.
  explicit AndroidApplicationConfigurator(PreloaderActions actions = {}, GameSettings settings = {},
                                          std::shared_ptr<platform::ILocalStoreProvider> stores = nullptr);

  void initialize() override;
  std::shared_ptr<IGame> createGame(const ParameterDictionary& params) override;

 private:
  std::string persistentAdUserId();

  std::shared_ptr<platform::ILocalStoreProvider> _stores;
};

}  // namespace pelloria
