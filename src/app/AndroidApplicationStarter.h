#pragma once

#include "core/app/ApplicationStarter.h"

namespace pelloria {

// The game's root object: the game's view and configurator. It hands its runtime to
// NativeAppUtility, so game code can quit the application, installs the process's
// game-service extension, local notifications and push service over it and sets the device up
// as sandbox.conf says; an ad script it cannot read stops the start-up
// (SandboxSettings::ScriptError).
class AndroidApplicationStarter : public ApplicationStarter {
 public:
  explicit AndroidApplicationStarter(std::shared_ptr<platform::IRuntime> runtime);

 protected:
  std::shared_ptr<IApplicationView> createApplicationView(int width, int height) override;
  std::shared_ptr<IApplicationConfigurator> createApplicationConfigurator() override;
};

}  // namespace pelloria
