/*
 * Creates a GuiBuilder from the application context as the module's service, and only then calls
 * handleModuleInitialization.
 */
#include "core/ui/GuiModule.h"

#include "core/ui/GuiBuilder.h"

namespace pelloria {

GuiModule::GuiModule() : SingleServiceModule(std::make_shared<GuiModuleInfo>()) {}

void GuiModule::initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) {
  _service = std::make_shared<GuiBuilder>(context);
  handleModuleInitialization();
}

}  // namespace pelloria
