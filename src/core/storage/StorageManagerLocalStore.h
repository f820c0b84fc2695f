#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/storage/IStorageManager.h"
#include "platform/events/EventDispatcher.h"

namespace pelloria {

namespace platform {
class ILocalStore;
class ILocalStoreProvider;
struct FlushResult;
struct LocalStoreOpening;
}  // namespace platform

// IStorageManager over the platform's named local store. When the store cannot be opened, or
// its first flush fails (at once or later, after answering pending), the manager moves to a
// plain map in memory for the rest of the run, keeping the values of this run readable. A
// store that can be read but not written gives its values to that map, and says so once.
class StorageManagerLocalStore : public IStorageManager {
 public:
  static constexpr const char* LOG_SAVED = "Saving data successful";
  static constexpr const char* LOG_NOT_ENOUGH_SPACE = "Warning! Not enough space to save data";
  static constexpr const char* LOG_SAVE_ERROR = "Error saving shared object data.";
  static constexpr const char* LOG_OPEN_ERROR = "Error opening shared object data.";
  static constexpr const char* LOG_CORRUPT_COPY = "Corrupt shared object data was set aside.";
  static constexpr const char* LOG_STORE_NOTICE = "Shared object data needs attention.";
  static constexpr const char* LOG_READ_ONLY =
      "Shared object data can be read but not written: progress of this run will not be saved.";
  static constexpr const char* LOG_PENDING_FAILED = "Pending save of shared object data failed.";
  static constexpr const char* NO_NAME = "the store has no name";
  static constexpr const char* LOG_IN_MEMORY = "Shared object data is kept in memory for the rest of the run.";

  // A store needs a name: without one the manager keeps its data in memory.
  StorageManagerLocalStore(platform::ILocalStoreProvider& provider, const std::optional<std::string>& name,
                           const std::optional<std::string>& path);
  ~StorageManagerLocalStore() override;
  StorageManagerLocalStore(const StorageManagerLocalStore&) = delete;
  StorageManagerLocalStore& operator=(const StorageManagerLocalStore&) = delete;

  void saveData(const std::string& key, const StorageValue& value) override;
  std::optional<StorageValue> loadData(const std::string& key) override;
  StorageValue loadOrSetDefaultData(const std::string& key, const StorageValue& defaultValue) override;
  void clearData() override;
  void destroy() override;
  void holdSaves() override { ++_holds; }
  void releaseSaves() override;

  bool isInMemory() const { return _store == nullptr; }

  // Logs what an opening found: a corrupt copy set aside, an empty file, unread rows. Every
  // opener of a store says it the same way.
  static void logFindings(const platform::LocalStoreOpening& opening);

 private:
  void open(platform::ILocalStoreProvider& provider, const std::optional<std::string>& name, const std::optional<std::string>& path);
  void listenForPendingFlush();
  void onStoreStatus(const platform::FlushResult& result);
  void stopListening();
  void switchToMemory();

  std::shared_ptr<platform::ILocalStore> _store;
  platform::Listener _statusListener;
  std::map<std::string, StorageValue, std::less<>> _memory;
  int _holds = 0;
  int _heldSaves = 0;  // saves waiting for the last hold's release
};

}  // namespace pelloria
