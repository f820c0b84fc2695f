#pragma once

#include <map>
#include <memory>

#include "connect/IFileSystem.h"
#include "platform/events/EventDispatcher.h"

namespace pelloria {

namespace platform {
class ILocalStore;
class ILocalStoreProvider;
}  // namespace platform

// IFileSystem over the device's named local store. A store that cannot be opened, or whose
// first flush fails (at once or after a deferral), leaves it on a map in memory for the run.
// Messages are kept as their JSON text; ids and other texts as plain texts.
class RuntimeFileSystem : public IFileSystem {
 public:
  static constexpr const char* MEMORY_MODE = "RuntimeFileSystem => the store is not usable, keeping data in memory: ";

  RuntimeFileSystem(std::shared_ptr<platform::ILocalStoreProvider> provider, const std::string& name);

  void initialize(const std::string& name) override;
  std::vector<std::shared_ptr<EventMessage>> loadStorage() override;
  void saveData(const std::string& key, const platform::json::Value& value) override;
  void addData(const std::string& key, const platform::json::Value& value) override;
  std::optional<platform::json::Value> loadData(const std::string& key) const override;
  void clearData(const std::optional<std::string>& key = std::nullopt) override;
  platform::json::Value loadOrSetDefaultData(const std::string& key, const platform::json::Value& value) override;
  void clear() override;
  void flush() override;

  bool isInMemory() const { return !_store; }
  // While held, saved values wait in the store's image; the release writes them in one flush.
  void holdFlushes() { _isHeld = true; }
  void releaseFlushes();

 private:
  void toMemoryMode(const std::string& reason);

  std::shared_ptr<platform::ILocalStoreProvider> _provider;
  std::shared_ptr<platform::ILocalStore> _store;
  std::map<std::string, platform::json::Value, std::less<>> _memory;
  platform::Listener _statusListener;
  bool _isHeld = false;
  bool _isUnflushed = false;  // a value saved while held
};

}  // namespace pelloria
