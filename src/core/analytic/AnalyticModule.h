#pragma once

#include "core/SingleServiceModule.h"
#include "core/analytic/IAnalyticManager.h"
#include "core/modules/BaseModuleInfo.h"

namespace pelloria::platform {
class ILocalStoreProvider;
}

namespace pelloria {

// Starts the analytics client from the connection record and serves its facade. Its keys carry
// no "param." prefix.
class AnalyticModule : public SingleServiceModule<IAnalyticManager> {
 public:
  static constexpr const char* MODULE_NAME = "AnalyticModule";
  static constexpr const char* INTERFACE_IANALYTIC_MANAGER = IAnalyticManager::NAME;
  static constexpr const char* CONNECT_ANALYTIC = "connectAnalytic";                // std::shared_ptr<const CAInfo>
  static constexpr const char* GOOGLE_ANALYTIC = "googleAnalytic";                  // std::shared_ptr<const GAInfo>
  static constexpr const char* CONNECT_ANALYTIC_USER_ID = "connectAnalyticUserId";  // written back

  AnalyticModule();  // the device's SQLite stores
  explicit AnalyticModule(std::shared_ptr<platform::ILocalStoreProvider> stores);

  // The tracking client runs on the runtime found under "stage".
  void initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) override;

 private:
  std::shared_ptr<platform::ILocalStoreProvider> _stores;
};

class AnalyticModuleInfo : public BaseModuleInfo {
 public:
  AnalyticModuleInfo() : BaseModuleInfo(AnalyticModule::MODULE_NAME, "1.0.3") {}
};

}  // namespace pelloria
