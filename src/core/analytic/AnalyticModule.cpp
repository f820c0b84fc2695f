/*
 * Builds the analytics manager from the module parameters, publishes it as the module's service
 * and writes the tracking user's id back into those parameters. The manager has to be initialized
 * before the id is read, because that call sets up the client the id comes from.
 */
#include "core/analytic/AnalyticModule.h"

#include "connect/Events.h"
#include "connect/IEnvironment.h"
#include "connect/TrackingManager.h"
#include "core/ModuleParameters.h"
#include "core/analytic/AnalyticManager.h"
#include "core/analytic/CAInfo.h"
#include "core/analytic/GAInfo.h"
#include "platform/store/SqliteLocalStoreProvider.h"

namespace pelloria {

AnalyticModule::AnalyticModule() : AnalyticModule(std::make_shared<platform::SqliteLocalStoreProvider>()) {}

AnalyticModule::AnalyticModule(std::shared_ptr<platform::ILocalStoreProvider> stores)
    : SingleServiceModule(std::make_shared<AnalyticModuleInfo>()), _stores(std::move(stores)) {}

void AnalyticModule::initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) {
  BaseModule::initialize(context, params);
  auto manager = std::make_shared<AnalyticManager>(ModuleParameters::stage(params), _stores);
  _service = manager;
  const auto connection =
      ModuleParameters::value<std::shared_ptr<const CAInfo>>(params, CONNECT_ANALYTIC).value_or(nullptr);
  manager->initialize(
      connection, ModuleParameters::value<std::shared_ptr<const GAInfo>>(params, GOOGLE_ANALYTIC).value_or(nullptr));
  // Without a connection record the manager returns before starting a client, so there is no id to
  // read and the key is left as it was.
  if (connection) params[CONNECT_ANALYTIC_USER_ID] = Events::track()->environment()->userId();
  handleModuleInitialization();
}

}  // namespace pelloria
