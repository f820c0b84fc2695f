/*
 * Creates the PanelManager from the application context as the module's one service; the service
 * is stored before handleModuleInitialization runs, and params goes unused.
 */
#include "core/panels/PanelManagerModule.h"

#include "core/panels/PanelManager.h"

namespace pelloria {

PanelManagerModule::PanelManagerModule() : SingleServiceModule(std::make_shared<PanelManagerModuleInfo>()) {}

void PanelManagerModule::initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) {
  _service = std::make_shared<PanelManager>(context);
  handleModuleInitialization();
}

}  // namespace pelloria
