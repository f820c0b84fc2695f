#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/PlatformLog.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "platform/sdk/LocalNotificationService.h"
#include "platform/store/SqliteLocalStoreProvider.h"
#include "platform/store/StoreFolder.h"

namespace pelloria::platform {

// A local-notification stand-in in the test's own folder, on a wall clock the test moves.
class NotificationFixture : public StoreFolder {
 protected:
  static constexpr std::int64_t START_MS = 1'700'000'000'000;
  static constexpr std::int64_t DAY_MS = 24 * 60 * 60 * 1000;

  void SetUp() override {
    StoreFolder::SetUp();
    PlatformLog::setHook([this](const std::string& line) { log.push_back(line); });
    service = makeService();
  }
  void TearDown() override {
    service.reset();
    SqliteLocalStoreProvider::closeAll();
    PlatformLog::setHook(nullptr);
    StoreFolder::TearDown();
  }
  std::shared_ptr<LocalNotificationService> makeService(bool supported = true) {
    auto made = std::make_shared<LocalNotificationService>(runtime, folder);
    made->setScript({supported});
    made->create();
    return made;
  }
  // The next run of the process: a new service over the same folder.
  void restart() {
    service.reset();
    SqliteLocalStoreProvider::closeAll();
    service = makeService();
  }
  // Moves the wall clock on and lets the service look at it.
  void passWallClock(std::int64_t ms) {
    wallMs += ms;
    runtime->advance(LocalNotificationService::CHECK_INTERVAL_MS + 20);
  }
  std::int64_t fireAt(int id) const { return service->pending().at(id).fireAtMs; }
  bool logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

  std::int64_t wallMs = START_MS;
  std::shared_ptr<HeadlessRuntime> runtime = std::make_shared<HeadlessRuntime>(
      HeadlessRuntime::Options{.wallClock = [this] { return wallMs; }});
  std::shared_ptr<LocalNotificationService> service;
  std::vector<std::string> log;
};

}  // namespace pelloria::platform
