/*
 * Prepares the process before the game's view and configurator are made. The constructor loads the
 * sandbox settings once and lets two helpers turn them into scripts for the imitated device, ad
 * networks, billing, game service, notifications and push. Those objects are process-wide: later
 * code reaches them through static accessors, not through the starter. The two create methods then
 * supply the Android view and configurator.
 */
#include "app/AndroidApplicationStarter.h"

#include "ads/MediabrixAdManager.h"
#include "app/AndroidApplicationConfigurator.h"
#include "app/AndroidApplicationView.h"
#include "core/MakeInitialized.h"
#include "core/common/RandomSource.h"
#include "device/NativeAppUtility.h"
#include "platform/runtime/IRuntime.h"
#include "platform/sdk/BillingExtension.h"
#include "platform/sdk/DeviceInfo.h"
#include "platform/sdk/GameServiceExtension.h"
#include "platform/sdk/LocalNotificationService.h"
#include "platform/sdk/MediabrixSdk.h"
#include "platform/sdk/PushService.h"
#include "platform/sdk/SandboxSettings.h"
#include "platform/sdk/SupersonicSdk.h"
#include "platform/store/SqliteLocalStoreProvider.h"

namespace pelloria {

namespace {

// The device, its ad networks, its store's billing and the run's draws as the data folder's
// sandbox.conf describes them, before the configurator asks the device about itself.
void imitateDevice(const std::shared_ptr<platform::IRuntime>& runtime, const platform::SandboxSettings& sandbox) {
  if (const auto seed = sandbox.randomSeed()) RandomSource::seedStandard(*seed);
  const auto os = sandbox.deviceOs();
  platform::DeviceInfo::configure(os.first, os.second);
  platform::AdScript mediabrix, supersonic;
  // Each network's script gets its interstitial slot before adScript receives it. The Mediabrix
  // slot is the ad manager's own constant, so a change of the zone there carries over to the
  // imitated network.
  mediabrix.interstitialSlots = {MediabrixAdManager::ZONE_RALLY};
  supersonic.interstitialSlots = {platform::SupersonicSdk::INTERSTITIAL_SLOT};
  platform::MediabrixSdk::device().setScript(sandbox.adScript("mediabrix", std::move(mediabrix)));
  platform::SupersonicSdk::device().setScript(sandbox.adScript("supersonic", std::move(supersonic)));
  auto billing = std::make_shared<platform::BillingExtension>(runtime, runtime->applicationDirectory());
  // The script has to be set before install, because install is handed the pointer itself and
  // billing must not be used afterwards.
  billing->setScript(sandbox.billingScript());
  platform::BillingExtension::install(std::move(billing));
}

// The process's game-service, notification and push stand-ins over the runtime, as the sandbox
// says.
void installServices(const std::shared_ptr<platform::IRuntime>& runtime, const platform::SandboxSettings& sandbox) {
  auto gameService = std::make_shared<platform::GameServiceExtension>(runtime, runtime->applicationDirectory());
  gameService->setScript(platform::GameServiceExtension::Script::of(sandbox));
  platform::GameServiceExtension::install(std::move(gameService));
  auto notifications = std::make_shared<platform::LocalNotificationService>(runtime);
  notifications->setScript({sandbox.notificationsSupported()});
  platform::LocalNotificationService::install(std::move(notifications));
  auto push = std::make_shared<platform::PushService>(runtime);
  // The script is filled by position: supported, then available, then whether registration
  // succeeds. All three are booleans, so a swapped pair would still compile and only show as wrong
  // behaviour.
  push->setScript({sandbox.pushSupported(), sandbox.pushNotificationsAvailable(), sandbox.pushRegistrationSucceeds()});
  platform::PushService::install(std::move(push));
}

}  // namespace

// The base gets a copy of the runtime pointer, not a moved one, because the body still passes
// runtime to three calls.
AndroidApplicationStarter::AndroidApplicationStarter(std::shared_ptr<platform::IRuntime> runtime)
    : ApplicationStarter(runtime) {
  // Read once for every stand-in, so a bad line is logged once.
  const auto sandbox = platform::SandboxSettings::load(platform::SqliteLocalStoreProvider::defaultFolder());
  imitateDevice(runtime, sandbox);
  NativeAppUtility::setRuntime(runtime);
  installServices(runtime, sandbox);
}

std::shared_ptr<IApplicationView> AndroidApplicationStarter::createApplicationView(int width, int height) {
  return std::make_shared<AndroidApplicationView>(width, height);
}

// The game settings come from the runtime's application directory, while the sandbox settings
// above come from the local store's default folder. No store provider is passed, so the
// configurator falls back to the SQLite one.
std::shared_ptr<IApplicationConfigurator> AndroidApplicationStarter::createApplicationConfigurator() {
  return makeInitialized<AndroidApplicationConfigurator>(
      getPreloaderActions(), BaseApplicationConfigurator::loadSettings(runtime()->applicationDirectory()));
}

}  // namespace pelloria
