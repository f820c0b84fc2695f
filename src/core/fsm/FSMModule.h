#pragma once

#include <memory>

#include "core/fsm/IFSMFactory.h"
#include "core/modules/BaseModule.h"

namespace pelloria {

class DefaultFSMFactory;

// Provides the state-machine factory over the event bus and, when one is provided by then,
// the pool manager.
class FSMModule : public BaseModule {
 public:
  static constexpr const char* MODULE_NAME = "FSMModule";
  static constexpr const char* INTERFACE_IFSM_FACTORY = IFSMFactory::NAME;

  FSMModule();

  void initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) override;
  Realization getRealization(std::string_view name) const override;
  void destroy() override;

 private:
  std::shared_ptr<DefaultFSMFactory> _factory;
};

}  // namespace pelloria
