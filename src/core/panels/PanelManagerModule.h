/*
 * Declares the module that serves IPanelManager together with its info record, which hands the
 * base the module's name, version and single dependency.
 */
#pragma once

#include "core/SingleServiceModule.h"
#include "core/modules/BaseModuleInfo.h"
#include "core/panels/IPanelManager.h"

namespace pelloria {

// Serves the panel manager; it starts after the state-machine module.
class PanelManagerModule : public SingleServiceModule<IPanelManager> {
 public:
  static constexpr const char* MODULE_NAME = "PanelManagerModule";
  // Taken from the interface itself, so the two names cannot drift apart.
  static constexpr const char* INTERFACE_IPANEL_MANAGER = IPanelManager::NAME;

  PanelManagerModule();

  void initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) override;
};

class PanelManagerModuleInfo : public BaseModuleInfo {
 public:
  PanelManagerModuleInfo() : BaseModuleInfo(PanelManagerModule::MODULE_NAME, "1.0.1", {"FSMModule"}) {}
};

}  // namespace pelloria
