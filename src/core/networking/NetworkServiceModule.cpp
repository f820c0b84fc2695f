#include "core/networking/NetworkServiceModule.h"

#include "core/ModuleParameters.h"
#include "core/networking/NetworkServiceCreator.h"

namespace pelloria {

NetworkServiceModule::NetworkServiceModule()
    : SingleServiceModule(std::make_shared<NetworkServiceModuleInfo>(), true) {}

// The services run on the runtime under "stage"; no module parameter is read.
void NetworkServiceModule::initialize(const std::shared_ptr<IApplicationContext>& context,
                                      ParameterDictionary& params) {
  _service = std::make_shared<NetworkServiceCreator>(ModuleParameters::stage(params));
  handleModuleInitialization();
}

}  // namespace pelloria
