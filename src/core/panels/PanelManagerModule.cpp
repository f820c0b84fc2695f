#include "core/panels/PanelManagerModule.h"

#include "core/panels/PanelManager.h"
#include "core/panels/PanelManagerModuleInfo.h"

namespace pelloria {

PanelManagerModule::PanelManagerModule() {
  _info = std::make_shared<PanelManagerModuleInfo>();
  _interfaces.push_back(INTERFACE_IPANEL_MANAGER);
}

PanelManagerModule::~PanelManagerModule() = default;

void PanelManagerModule::initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) {
  _manager = std::make_shared<PanelManager>(context);
  handleModuleInitialization();
}

Realization PanelManagerModule::getRealization(std::string_view name) const {
  if (name == INTERFACE_IPANEL_MANAGER) return Realization::of<IPanelManager>(_manager);
  return {};
}

}  // namespace pelloria
