/*
 * Creates the purchase manager from the module parameters and serves it. The module counts as
 * initialised only when the manager dispatches its first ready event, which ends the listening.
 */
#include "core/iap/IAPModule.h"

#include "core/ModuleParameters.h"
#include "core/iap/AndroidIAPManager.h"
#include "core/iap/AndroidModeFactory.h"
#include "core/iap/IAPConstants.h"
#include "core/iap/IAPEvent.h"

namespace pelloria {

IAPModule::IAPModule() : SingleServiceModule(std::make_shared<IAPModuleInfo>()) {
  _readyListener = platform::makeListener([this](platform::Event& event) { onReady(event); });
}

void IAPModule::initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) {
  const std::string key = ModuleParameters::text(params, PARAM_APP_PUBLIC_KEY).value_or("");
  auto manager = std::make_shared<AndroidIAPManager>(key);
  _service = manager;
  // Listen before init: a mode may answer ready within that call, and a missed answer would leave
  // the module uninitialised.
  manager->addEventListener(IAPEvent::EVENT_IAP_READY, _readyListener);
  manager->init(std::make_shared<AndroidModeFactory>(
      key, ModuleParameters::value<int>(params, PARAM_DEFAULT_MODE).value_or(IAPConstants::MODE_ONLINE_PROCESSING),
      ModuleParameters::stage(params)));
}

// Only the first answer counts: a later restart of the billing must not report the module again.
void IAPModule::onReady(platform::Event& event) {
  // Removed first, so a restart triggered during handleModuleInitialization cannot report twice.
  _service->removeEventListener(IAPEvent::EVENT_IAP_READY, _readyListener);
  handleModuleInitialization();
}

}  // namespace pelloria
