#pragma once

#include "core/app/ApplicationStarter.h"

namespace pelloria {

// The game's root object: the game's view and configurator.
class AndroidApplicationStarter : public ApplicationStarter {
 public:
  using ApplicationStarter::ApplicationStarter;

 protected:
  std::shared_ptr<IApplicationView> createApplicationView(int width, int height) override;
  std::shared_ptr<IApplicationConfigurator> createApplicationConfigurator() override;
};

}  // namespace pelloria
