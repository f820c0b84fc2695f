#pragma once

#include <any>
#include <memory>

namespace pelloria {

class CommonManagers;

// What every opened panel gets as its data: the locator and the opening event's own data.
struct PanelData {
  std::weak_ptr<CommonManagers> gameContext;
  std::any data;
};

}  // namespace pelloria
