#include "core/localization/LocalizationModule.h"

#include "core/ModuleParameters.h"
#include "core/common/FrameworkError.h"
#include "core/localization/LocalizationManager.h"

namespace pelloria {

namespace {

std::string required(const ParameterDictionary& params, std::string_view key, const char* error) {
  auto value = ModuleParameters::text(params, key).value_or("");
  if (value.empty()) throw FrameworkError(error);
  return value;
}

}  // namespace

LocalizationModule::LocalizationModule() : SingleServiceModule(std::make_shared<LocalizationModuleInfo>()) {}

void LocalizationModule::initialize(const std::shared_ptr<IApplicationContext>& context,
                                    ParameterDictionary& params) {
  auto defaultLocale = ModuleParameters::text(params, PARAM_DEFAULT_LOCALE).value_or("");
  if (defaultLocale.empty()) defaultLocale = LocalizationManager::DEFAULT_LOCALE;
  auto baseLocation = required(params, PARAM_BASE_LOCATION, ERROR_NO_BASE_LOCATION);
  auto locales = required(params, PARAM_SUPPORTED_LOCALES, ERROR_NO_LOCALES);
  _service = std::make_shared<LocalizationManager>(std::move(baseLocation), std::move(locales),
                                                   std::move(defaultLocale));
  _service->init();
  handleModuleInitialization();
}

void LocalizationModule::destroy() {
  if (_service) _service->destroy();
}

}  // namespace pelloria
