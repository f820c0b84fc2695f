#pragma once

#include <memory>

#include "core/modules/BaseModule.h"
#include "core/panels/IPanelManager.h"

namespace pelloria {

class PanelManager;

// Serves the panel manager; it starts after the state-machine module.
class PanelManagerModule : public BaseModule {
 public:
  static constexpr const char* MODULE_NAME = "PanelManagerModule";
  static constexpr const char* INTERFACE_IPANEL_MANAGER = IPanelManager::NAME;

  PanelManagerModule();
  ~PanelManagerModule() override;

  void initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) override;
  Realization getRealization(std::string_view name) const override;

 private:
  std::shared_ptr<PanelManager> _manager;
};

}  // namespace pelloria
