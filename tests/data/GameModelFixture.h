#pragma once

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "core/INotificationManager.h"
#include "core/common/ScriptedRandom.h"
#include "core/data/PersistentDataManager.h"
#include "core/eventbus/EventBusProxy.h"
#include "core/storage/StorageManagerLocalStore.h"
#include "data/PlayerData.h"
#include "platform/store/SqliteLocalStoreProvider.h"
#include "platform/store/StoreFolder.h"

namespace pelloria::test {

class MockNotificationManager : public INotificationManager {
 public:
  MOCK_METHOD(void, initialize, (), (override));
  MOCK_METHOD(void, cancelNotificationById, (double id), (override));
  MOCK_METHOD(void, schedulePleaseComeBackNotifications, (double level), (override));
  MOCK_METHOD(void, scheduleLivesAreFullNotification, (double seconds), (override));
};

// The player's world on a real SQLite store in a fresh folder, the real bus, and a wall clock
// and random draws the test sets. restart() opens the store again, as a new run would.
class GameModelFixture : public platform::StoreFolder {
 protected:
  static constexpr double MINUTE = 60 * 1000;
  static constexpr double HOUR = 60 * MINUTE;
  static constexpr const char* STORE_NAME = "PelloriaSO";

  void SetUp() override {
    StoreFolder::SetUp();
    provider = std::make_unique<platform::SqliteLocalStoreProvider>(folder);
    openStore();
  }

  void openStore() {
    storage = std::make_shared<StorageManagerLocalStore>(*provider, STORE_NAME, std::nullopt);
    ASSERT_FALSE(storage->isInMemory());
  }

  // Drops the records and the store; what was flushed must come back.
  void restart() {
    storage->destroy();
    openStore();
  }

  PlayerData::Services playerServices() {
    return {std::make_shared<PersistentDataManager>(storage), bus, [this] { return notifications; },
            [this] { return now; }, [this] { return random.next(); }};
  }

  void storeRecord(const std::string& text) { storage->saveData(PlayerData::SAVE_KEY, text); }
  nlohmann::json storedRecord() {
    const auto stored = storage->loadData(PlayerData::SAVE_KEY);
    return stored ? nlohmann::json::parse(std::get<std::string>(*stored)) : nlohmann::json();
  }

  // Records the data of every display-channel event of a type.
  template <class Data>
  std::shared_ptr<std::vector<Data>> busEvents(const std::string& type) {
    auto seen = std::make_shared<std::vector<Data>>();
    listeners.push_back(platform::makeListener([seen](platform::Event& event) {
      const auto* data = std::any_cast<Data>(&event.data());
      seen->push_back(data ? *data : Data{});
    }));
    bus->addDisplayEventListener(type, listeners.back());
    return seen;
  }

  double now = 1'700'000'000'000;
  ScriptedRandom random{0.5};
  std::unique_ptr<platform::SqliteLocalStoreProvider> provider;
  std::shared_ptr<StorageManagerLocalStore> storage;
  std::shared_ptr<EventBusProxy> bus = std::make_shared<EventBusProxy>(nullptr, false);
  std::shared_ptr<::testing::NiceMock<MockNotificationManager>> notifications =
      std::make_shared<::testing::NiceMock<MockNotificationManager>>();
  std::vector<platform::Listener> listeners;
};

}  // namespace pelloria::test
