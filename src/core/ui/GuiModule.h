/*
 * Declares a module that provides an IGuiBuilder, and the info object that gives its name, version
 * and dependency on EventBusModule. The builder exists from initialize until destroy.
 */
#pragma once

#include "core/SingleServiceModule.h"
#include "core/modules/BaseModuleInfo.h"
#include "core/ui/IGuiBuilder.h"

namespace pelloria {

// Serves the GUI builder; reads no parameter.
class GuiModule : public SingleServiceModule<IGuiBuilder> {
 public:
  static constexpr const char* MODULE_NAME = "GUI MODULE";
  static constexpr const char* INTERFACE_GUI_BUILDER = IGuiBuilder::NAME;

  GuiModule();

  void initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) override;
  // Only the module's own reference is dropped here.
  void destroy() override { _service.reset(); }
};

class GuiModuleInfo : public BaseModuleInfo {
 public:
  GuiModuleInfo() : BaseModuleInfo(GuiModule::MODULE_NAME, "1.0.1 Dev", {"EventBusModule"}) {}
};

}  // namespace pelloria
