#pragma once

#include <memory>

#include "core/analytic/AbstractAnalyticManager.h"

namespace pelloria {

namespace platform {
class IRuntime;
class ILocalStoreProvider;
}  // namespace platform

// The facade the analytic module hands out. It starts the run's tracking client on the given
// runtime and stores, and ends it when it goes.
class AnalyticManager : public AbstractAnalyticManager {
 public:
  AnalyticManager(std::shared_ptr<platform::IRuntime> runtime, std::shared_ptr<platform::ILocalStoreProvider> stores);
  ~AnalyticManager() override;

  void initialize(std::shared_ptr<const CAInfo> connection, std::shared_ptr<const GAInfo> ga = nullptr) override;

 private:
  std::shared_ptr<platform::IRuntime> _runtime;
  std::shared_ptr<platform::ILocalStoreProvider> _stores;
};

}  // namespace pelloria
