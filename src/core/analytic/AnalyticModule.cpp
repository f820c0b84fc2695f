#include "core/analytic/AnalyticModule.h"

#include "core/ModuleParameters.h"
#include "core/analytic/AnalyticManager.h"
#include "core/analytic/CAInfo.h"

namespace pelloria {

AnalyticModule::AnalyticModule() : SingleServiceModule(std::make_shared<AnalyticModuleInfo>()) {}

void AnalyticModule::initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) {
  auto manager = std::make_shared<AnalyticManager>();
  manager->initialize(
      ModuleParameters::value<std::shared_ptr<const CAInfo>>(params, CONNECT_ANALYTIC).value_or(nullptr));
  params[CONNECT_ANALYTIC_USER_ID] = manager->userId();
  _service = std::move(manager);
  handleModuleInitialization();
}

}  // namespace pelloria
