#pragma once

#include "core/SingleServiceModule.h"
#include "core/iap/IIAPManager.h"
#include "core/modules/BaseModuleInfo.h"
#include "platform/events/EventDispatcher.h"

namespace pelloria {

// Serves the purchase manager. It reports itself initialised when the billing service first
// answers ready (or unsupported), not before.
class IAPModule : public SingleServiceModule<IIAPManager> {
 public:
  static constexpr const char* MODULE_NAME = "IAPModule";
  static constexpr const char* INTERFACE_IAP_MANAGER = IIAPManager::NAME;
  static constexpr const char* PARAM_APP_PUBLIC_KEY = "param.IAPModule.appPublicKey";
  static constexpr const char* PARAM_APP_PACKAGE = "param.IAPModule.paramAppPackage";
  static constexpr const char* PARAM_DEFAULT_MODE = "param.IAPModule.defaultMode";
  // The category of the web game platform's store items that are purchasable units.
  static constexpr const char* PU_CATEGORY_NAME = "IAPItems";

  IAPModule();

  void initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) override;
  void destroy() override { destroyService(); }

 private:
  void onReady(platform::Event& event);

  platform::Listener _readyListener;
};

class IAPModuleInfo : public BaseModuleInfo {
 public:
  IAPModuleInfo() : BaseModuleInfo(IAPModule::MODULE_NAME, "1.0.4 stable", {"NetworkServiceModule"}) {}
};

}  // namespace pelloria
