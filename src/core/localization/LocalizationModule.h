#pragma once

#include "core/SingleServiceModule.h"
#include "core/localization/ILocalizationManager.h"
#include "core/modules/BaseModuleInfo.h"

namespace pelloria {

class IQorEventBus;

// Serves the localization manager and reports itself initialised when the strings files have
// been read (or with errors when one failed). The base location and the supported locales are
// required: without them it throws and the start-up stops.
class LocalizationModule : public SingleServiceModule<ILocalizationManager> {
 public:
  static constexpr const char* MODULE_NAME = "LocalizationModule";
  static constexpr const char* INTERFACE_ILOCALIZATION_MANAGER = ILocalizationManager::NAME;
  static constexpr const char* PARAM_BASE_LOCATION = "param.LocalizationModule.BaseAppLocation";
  static constexpr const char* PARAM_DEFAULT_LOCALE = "param.LocalizationModule.DefaultLocale";
  static constexpr const char* PARAM_SUPPORTED_LOCALES = "param.LocalizationManager.SupportedLocales";
  static constexpr const char* ERROR_NO_BASE_LOCATION = "There is not default app location defined!";
  static constexpr const char* ERROR_NO_LOCALES = "There are not supported locales defined!";

  LocalizationModule();

  void initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) override;
  void destroy() override;

 private:
  void listenToManager(bool on);

  std::shared_ptr<IQorEventBus> _eventBus;
  platform::Listener _completeListener;
  platform::Listener _errorListener;
};

class LocalizationModuleInfo : public BaseModuleInfo {
 public:
  LocalizationModuleInfo()
      : BaseModuleInfo(LocalizationModule::MODULE_NAME, "1.0.0 dev", {"EventBusModule", "AssetsModule"}) {}
};

}  // namespace pelloria
