#pragma once

#include <memory>

#include "core/SingleServiceModule.h"
#include "core/fsm/IFSMFactory.h"
#include "core/modules/BaseModuleInfo.h"

namespace pelloria {

// Provides the state-machine factory over the event bus and, when one is provided by then,
// the pool manager.
class FSMModule : public SingleServiceModule<IFSMFactory> {
 public:
  static constexpr const char* MODULE_NAME = "FSMModule";
  static constexpr const char* INTERFACE_IFSM_FACTORY = IFSMFactory::NAME;

  FSMModule();

  void initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) override;
  void destroy() override;
};

class FSMModuleInfo : public BaseModuleInfo {
 public:
  FSMModuleInfo() : BaseModuleInfo(FSMModule::MODULE_NAME, "1.0.2", {"EventBusModule"}) {}
};

}  // namespace pelloria
