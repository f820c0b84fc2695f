#include "core/networking/NetworkServiceModule.h"

#include "core/networking/NetworkServiceCreator.h"

namespace pelloria {

NetworkServiceModule::NetworkServiceModule()
    : SingleServiceModule(std::make_shared<NetworkServiceModuleInfo>(), true) {}

void NetworkServiceModule::initialize(const std::shared_ptr<IApplicationContext>& context,
                                      ParameterDictionary& params) {
  _service = std::make_shared<NetworkServiceCreator>();
  handleModuleInitialization();
}

}  // namespace pelloria
