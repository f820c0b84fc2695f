// Any text as JSON, and as the stored player and split-test records: the reader never throws
// or crashes, what it accepts writes back to a text that reads the same, and a record loaded
// from any text leaves a readable record in the store.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/DebugTrace.h"
#include "core/data/PersistentDataManager.h"
#include "core/eventbus/EventBusProxy.h"
#include "core/splittest/SplitTestData.h"
#include "core/storage/StorageManagerLocalStore.h"
#include "data/PlayerData.h"
#include "platform/json/Json.h"
#include "platform/store/FakeLocalStoreProvider.h"

namespace {

namespace json = pelloria::platform::json;

void require(bool condition) {
  if (!condition) std::abort();
}

void checkRoundTrip(std::string_view input) {
  const json::ParseResult parsed = json::parse(input);
  if (!parsed.ok()) return;
  const std::string written = json::stringify(*parsed.value);
  const json::ParseResult again = json::parse(written);
  require(again.ok());
  require(json::stringify(*again.value) == written);
}

// What the store holds under the key must be a JSON object once the record has loaded.
void requireObjectStored(pelloria::IStorageManager& storage, const char* key) {
  const auto stored = storage.loadData(key);
  require(stored && std::holds_alternative<std::string>(*stored));
  const json::ParseResult parsed = json::parse(std::get<std::string>(*stored));
  require(parsed.ok() && parsed.value->is_object());
}

void checkRecords(std::string_view input) {
  pelloria::platform::FakeLocalStoreProvider provider;
  auto storage = std::make_shared<pelloria::StorageManagerLocalStore>(provider, std::string("PelloriaSO"), std::nullopt);
  storage->saveData(pelloria::PlayerData::SAVE_KEY, std::string(input));
  storage->saveData(pelloria::SplitTestData::SAVE_DATA_KEY, std::string(input));
  auto manager = std::make_shared<pelloria::PersistentDataManager>(storage);

  pelloria::PlayerData player({manager, std::make_shared<pelloria::EventBusProxy>(nullptr, false), [] { return nullptr; },
                               [] { return 1'700'000'000'000.0; }, [] { return 0.5; }});
  requireObjectStored(*storage, pelloria::PlayerData::SAVE_KEY);
  volatile int sink = player.numCurrency() + player.getNumLivesLeft();
  static_cast<void>(sink);

  pelloria::SplitTestData split;
  manager->loadData(pelloria::SplitTestData::SAVE_DATA_KEY, split);
  requireObjectStored(*storage, pelloria::SplitTestData::SAVE_DATA_KEY);
}

}  // namespace

// The developer trace would only slow the runs down.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pelloria::DebugTrace::setSink([](const std::string&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  checkRoundTrip(input);
  checkRecords(input);
  return 0;
}
