#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/events/PlatformLog.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "platform/sdk/BillingExtension.h"
#include "platform/store/SqliteLocalStoreProvider.h"
#include "platform/store/StoreFolder.h"

namespace pelloria::test {

// The sandbox store on a headless runtime, installed as the process's billing, its purchases in
// the test's own folder and its signing key the source tree's; platform log lines are kept. The
// base is a fixture with a test folder.
template <class Base = platform::StoreFolder>
class BillingSandboxOn : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    dataFolder = this->folder;
    platform::PlatformLog::setHook([this](const std::string& line) { platformLog.push_back(line); });
    runtime = std::make_shared<platform::HeadlessRuntime>(platform::HeadlessRuntime::Options{});
    restartStore();
  }
  void TearDown() override {
    platform::BillingExtension::install(nullptr);
    billing.reset();
    platform::SqliteLocalStoreProvider::closeAll();
    platform::PlatformLog::setHook(nullptr);
    Base::TearDown();
  }
  // The store of the process's next run: a new extension over the same data folder.
  void restartStore(platform::BillingScript script = {}) {
    platform::BillingExtension::install(nullptr);
    billing.reset();
    platform::SqliteLocalStoreProvider::closeAll();
    billing = std::make_shared<platform::BillingExtension>(runtime, PELLORIA_SOURCE_DIR, dataFolder);
    billing->setScript(std::move(script));
    platform::BillingExtension::install(billing);
  }
  static platform::BillingScript script(platform::BillingScript::Request request, const std::string& steps) {
    platform::BillingScript made;
    made.steps[request] = *platform::BillingScript::parseSteps(request, steps);
    return made;
  }

  std::filesystem::path dataFolder;  // the test's folder unless it picks another in it
  std::shared_ptr<platform::HeadlessRuntime> runtime;
  std::shared_ptr<platform::BillingExtension> billing;
  std::vector<std::string> platformLog;
};

using BillingSandbox = BillingSandboxOn<>;

}  // namespace pelloria::test
