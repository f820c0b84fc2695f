/*
 * Builds the game's managers for one test and takes them down again, with a scripted game service
 * in place of the real one. start() and stop() are mirror images, and restart() runs one after the
 * other while the device folder stays, so only stored data carries over. Tests then act through
 * send() and signIn(), move time with frames() or advance(), and read the service's calls.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "core/config/ConfiguredContext.h"
// After the fixture, whose includes come first.
#include "core/CommonManagers.h"
#include "core/assets/IFileManager.h"
#include "core/assets/PreloadedFiles.h"
#include "core/eventbus/IQorEventBus.h"
#include "data/DataManager.h"
#include "data/LevelFile.h"
#include "data/PlayerData.h"
#include "events/AchievementEvent.h"
#include "game/GameLayerManagers.h"
#include "game/achievements/AchievementManager.h"
#include "platform/events/PlatformLog.h"
#include "platform/sdk/GameServiceExtension.h"
#include "platform/store/FakeLocalStoreProvider.h"
#include "platform/store/SqliteLocalStoreProvider.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria::testing {

// The game's managers over the shipped rules and a game-service stand-in, all keeping their
// stores in this test's own folder; restart() is the next run on the same device.
class AchievementsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Swallows the platform log during the test; TearDown removes the hook only after stop(), so
    // messages from the shutdown are swallowed too.
    platform::PlatformLog::setHook([](const std::string&) {});
    start();
  }
  void TearDown() override {
    stop();
    platform::PlatformLog::setHook(nullptr);
  }
  void start() {
    configured = std::make_unique<ConfiguredContext>(std::make_shared<platform::FakeLocalStoreProvider>(),
                                                     GameSettings{}, device.path());
    service = std::make_shared<platform::GameServiceExtension>(configured->runtime, PELLORIA_BINARY_DIR, device.path());
    service->setScript(script);
    // Installed before the context starts and the managers are created, so they find this service
    // from the beginning.
    platform::GameServiceExtension::install(service);
    context = configured->start();
    // Both files must load. A failure here leaves only start(), with managers, manager and bus
    // still null.
    ASSERT_EQ(preloadFiles(*context->getRealization<IFileManager>(), *configured->runtime,
                           {AchievementManager::RULES_FILE, LevelFile::PATH}),
              2);
    managers = CommonManagers::create(context, std::make_unique<GameLayerManagers>());
    // An unchecked cast: it holds as long as GameLayerManagers supplies an AchievementManager.
    manager = std::static_pointer_cast<AchievementManager>(managers->achievementManager());
    bus = context->getRealization<IQorEventBus>();
  }
  // Tweens are killed first, so no delayed call runs into managers that are gone. The holders are
  // then released from the manager down to the configuration. The tween engine, the managers'
  // instance, the installed service and the open stores are shared by the whole process and would
  // otherwise reach into the next test.
  void stop() {
    platform::TweenEngine::shared().killAll();
    manager.reset();
    bus.reset();
    managers.reset();
    CommonManagers::forgetInstance();
    context.reset();
    configured.reset();
    platform::GameServiceExtension::install(nullptr);
    service.reset();
    platform::SqliteLocalStoreProvider::closeAll();
  }
  void restart() {
    stop();
    start();
  }
  void frames(int count = 2) { configured->runtime->runFrames(count); }
  // Seconds of the shared tween clock, in small steps.
  void advance(double seconds) {
    // Rounds to tenths: 7.4 seconds become 74 steps. Small steps let a chain of delayed calls
    // start one after another, as in play.
    for (long step = std::lround(seconds * 10); step > 0; --step) platform::TweenEngine::shared().advanceTime(0.1);
  }
  void signIn() {
    manager->signIn();
    // Three frames are enough for the sign-in and the loading of the achievements that follows it.
    frames(3);
  }
  void send(const char* type, std::any data = {}) {
    AchievementEvent event(type, std::move(data));
    bus->dispatchDisplayEvent(event);
  }
  std::vector<std::string> increments() const {
    std::vector<std::string> found;
    // Leaves out sign-in, loading and view calls and keeps the order of the rest. The list covers
    // one run, since start() makes a new service.
    for (const std::string& call : service->calls())
      if (call.starts_with("increment ") || call.starts_with("unlock ")) found.push_back(call);
    return found;
  }

  // Belongs to the test object and not to a run, which is why stop() leaves it alone.
  TempFolder device{"pelloria-device"};
  // Handed to the service on each start, so it also applies after a restart.
  platform::GameServiceExtension::Script script;
  std::unique_ptr<ConfiguredContext> configured;
  std::shared_ptr<platform::GameServiceExtension> service;
  std::shared_ptr<ApplicationContext> context;
  std::shared_ptr<CommonManagers> managers;
  std::shared_ptr<AchievementManager> manager;
  std::shared_ptr<IQorEventBus> bus;
};

}  // namespace pelloria::testing
