#pragma once

#include "core/SingleServiceModule.h"
#include "core/panels/IPanelManager.h"

namespace pelloria {

// Serves the panel manager; it starts after the state-machine module.
class PanelManagerModule : public SingleServiceModule<IPanelManager> {
 public:
  static constexpr const char* MODULE_NAME = "PanelManagerModule";
  static constexpr const char* INTERFACE_IPANEL_MANAGER = IPanelManager::NAME;

  PanelManagerModule();

  void initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) override;
};

}  // namespace pelloria
