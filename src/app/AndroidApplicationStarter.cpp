#include "app/AndroidApplicationStarter.h"

#include "app/AndroidApplicationConfigurator.h"
#include "app/AndroidApplicationView.h"
#include "core/MakeInitialized.h"
#include "device/NativeAppUtility.h"
#include "platform/runtime/IRuntime.h"
#include "platform/sdk/GameServiceExtension.h"

namespace pelloria {

AndroidApplicationStarter::AndroidApplicationStarter(std::shared_ptr<platform::IRuntime> runtime)
    : ApplicationStarter(runtime) {
  NativeAppUtility::setRuntime(runtime);
  platform::GameServiceExtension::install(
      std::make_shared<platform::GameServiceExtension>(runtime, runtime->applicationDirectory()));
}

std::shared_ptr<IApplicationView> AndroidApplicationStarter::createApplicationView(int width, int height) {
  return std::make_shared<AndroidApplicationView>(width, height);
}

std::shared_ptr<IApplicationConfigurator> AndroidApplicationStarter::createApplicationConfigurator() {
  return makeInitialized<AndroidApplicationConfigurator>(
      getPreloaderActions(), BaseApplicationConfigurator::loadSettings(runtime()->applicationDirectory()));
}

}  // namespace pelloria
