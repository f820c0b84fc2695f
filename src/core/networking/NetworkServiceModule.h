/*
 * Wraps the network service creator as a single-service module: initialize makes the creator and
 * destroy gives it up through the base class.
 */
#pragma once

#include "core/SingleServiceModule.h"
#include "core/modules/BaseModuleInfo.h"
#include "core/networking/INetworkServiceCreator.h"

namespace pelloria {

// Serves the backend service factory; reads no parameter.
class NetworkServiceModule : public SingleServiceModule<INetworkServiceCreator> {
 public:
  static constexpr const char* MODULE_NAME = "NetworkServiceModule";
  static constexpr const char* INTERFACE_NETWORK_SERVICE_CREATOR = INetworkServiceCreator::NAME;

  NetworkServiceModule();

  void initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) override;
  void destroy() override { destroyService(); }
};

// Comes after the module because it reads MODULE_NAME; the module's constructor makes one for its
// base.
class NetworkServiceModuleInfo : public BaseModuleInfo {
 public:
  NetworkServiceModuleInfo() : BaseModuleInfo(NetworkServiceModule::MODULE_NAME, "1.0.4") {}
};

}  // namespace pelloria
