/*
 * Builds the localization manager from module parameters and passes the end of its loading on as
 * the module's own initialisation result. initialize() reads the parameters, creates the manager,
 * listens on the bus and starts loading; the manager's COMPLETE or ERROR event then ends the
 * start-up.
 */
#include "core/localization/LocalizationModule.h"

#include "core/ModuleParameters.h"
#include "core/common/FrameworkError.h"
#include "core/app/IApplicationContext.h"
#include "core/assets/IFileManager.h"
#include "core/assets/IResourceManager.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/localization/LocalizationManager.h"

namespace pelloria {

namespace {

// A missing parameter and an empty one are treated alike: both throw.
std::string required(const ParameterDictionary& params, std::string_view key, const char* error) {
  auto value = ModuleParameters::text(params, key).value_or("");
  if (value.empty()) throw FrameworkError(error);
  return value;
}

}  // namespace

LocalizationModule::LocalizationModule()
    : SingleServiceModule(std::make_shared<LocalizationModuleInfo>()),
      _completeListener(platform::makeListener([this](platform::Event&) {
        // Takes off both listeners, so one load is answered with one result.
        listenToManager(false);
        handleModuleInitialization();
      })),
      _errorListener(platform::makeListener([this](platform::Event&) {
        listenToManager(false);
        handleModuleInitializationWithErrors();
      })) {}

void LocalizationModule::listenToManager(bool on) {
  if (!_eventBus) return;
  // Goes through pointers to the members, so removal names the same listeners that were added.
  for (const auto& [type, listener] : {std::pair{platform::Event::COMPLETE, &_completeListener},
                                       std::pair{platform::Event::ERROR, &_errorListener}}) {
    if (on)
      _eventBus->addEventListener(type, *listener, LocalizationManager::MANAGER_TOPIC);
    else
      _eventBus->removeEventListener(type, *listener, LocalizationManager::MANAGER_TOPIC);
  }
}

void LocalizationModule::initialize(const std::shared_ptr<IApplicationContext>& context,
                                    ParameterDictionary& params) {
  auto defaultLocale = ModuleParameters::text(params, PARAM_DEFAULT_LOCALE).value_or("");
  if (defaultLocale.empty()) defaultLocale = LocalizationManager::DEFAULT_LOCALE;
  // The required parameters are read before anything is built, so a missing one throws with no
  // manager made.
  auto baseLocation = required(params, PARAM_BASE_LOCATION, ERROR_NO_BASE_LOCATION);
  auto locales = required(params, PARAM_SUPPORTED_LOCALES, ERROR_NO_LOCALES);
  _eventBus = context->getRealization<IQorEventBus>();
  const auto files = context->getRealization<IFileManager>();
  _service = std::make_shared<LocalizationManager>(_eventBus, context->getRealization<IResourceManager>(),
                                                   files ? files->fileSource() : nullptr, std::move(baseLocation),
                                                   locales, std::move(defaultLocale));
  // Must come before init(), whose result could otherwise be sent with no one listening.
  listenToManager(true);
  _service->init();
}

// Also works before initialize(): both steps check for what is not there yet.
void LocalizationModule::destroy() {
  listenToManager(false);
  if (_service) _service->destroy();
}

}  // namespace pelloria
