#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "app/AndroidApplicationConfigurator.h"
#include "connect/Events.h"
#include "core/MakeInitialized.h"
#include "core/app/ApplicationContext.h"
#include "core/app/ApplicationContextEvent.h"
#include "core/app/CommonContextParams.h"
#include "core/modules/IModule.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "platform/store/FakeLocalStoreProvider.h"

namespace pelloria::testing {

// The game's configurator over scripted stores, and the context the start-up builds from it.
// The storage module keeps the game's own SQLite store in a folder of this test's own, so tests
// running side by side never see each other's records. A test that restarts the game names the
// folder the runs share.
class ConfiguredContext {
 public:
  explicit ConfiguredContext(std::shared_ptr<platform::FakeLocalStoreProvider> stores =
                                 std::make_shared<platform::FakeLocalStoreProvider>(),
                             GameSettings settings = {}, const std::filesystem::path& dataFolder = {})
      : stores(std::move(stores)) {
    setenv("PELLORIA_DATA_DIR", (dataFolder.empty() ? _dataFolder.path() : dataFolder).c_str(), 1);
    configurator = makeInitialized<AndroidApplicationConfigurator>(PreloaderActions{}, std::move(settings), this->stores);
  }
  // The run's analytics client is process-wide, and a started game is not taken apart in the
  // process, so the next test of the binary could not start one: each context ends its own.
  ~ConfiguredContext() { Events::reset(); }
  ConfiguredContext(const ConfiguredContext&) = delete;
  ConfiguredContext& operator=(const ConfiguredContext&) = delete;

  // What the start-up does with the configurator, up to the context's initialize().
  template <class Context = ApplicationContext>
  std::shared_ptr<Context> start() {
    auto context = std::make_shared<Context>();
    context->setRealizationProvider(configurator->getRealizationProvider());
    for (const auto& module : configurator->getApplicationModules()) context->addModule(module);
    (*params())[CommonContextParams::PARAM_STAGE] = std::static_pointer_cast<platform::IRuntime>(runtime);
    context->addEventListener(ApplicationContextEvent::EVENT_CONTEXT_INITIALIZED, _onInitialized);
    context->initialize(params());
    // Some modules finish at a later frame (the strings files are read in the background).
    for (int frame = 0; frame < 600 && !initialized; ++frame) runtime->runFrames(1);
    return context;
  }

  const std::shared_ptr<ParameterDictionary>& params() const { return configurator->getModulesParameteres(); }
  std::string adUserId() const {
    return std::any_cast<std::string>(params()->at("param.AdsModuleSupersonicAdsWeb.userAppId"));
  }

 private:
  TempFolder _dataFolder{"pelloria-config"};  // first, so it outlives everything writing into it

 public:
  std::shared_ptr<platform::FakeLocalStoreProvider> stores;
  std::shared_ptr<AndroidApplicationConfigurator> configurator;
  // The application's folder is the build folder, where the game's files are assembled.
  std::shared_ptr<platform::HeadlessRuntime> runtime = std::make_shared<platform::HeadlessRuntime>(
      platform::HeadlessRuntime::Options{.applicationDirectory = PELLORIA_BINARY_DIR});
  bool initialized = false;

 private:
  platform::Listener _onInitialized = platform::makeListener([this](platform::Event&) { initialized = true; });
};

}  // namespace pelloria::testing
