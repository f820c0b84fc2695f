// Any text as the split-test description: assigning a group and applying its overrides to a
// config never crash, and the stored split-test record stays a JSON object with a finite version.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <variant>

#include <pugixml.hpp>

#include "core/DebugTrace.h"
#include "core/common/SeededRandomSource.h"
#include "core/data/PersistentDataManager.h"
#include "core/splittest/SplitTestData.h"
#include "core/splittest/SplitTestManager.h"
#include "core/storage/StorageManagerLocalStore.h"
#include "platform/json/Json.h"
#include "platform/store/FakeLocalStoreProvider.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Trace text is dropped so that it doesn't slow or flood a long run.
  pelloria::DebugTrace::setSink([](const std::string&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string description(reinterpret_cast<const char*>(data), size);
  // The store is made anew for each input, so a record saved by one input can't change how the
  // next one behaves.
  pelloria::platform::FakeLocalStoreProvider provider;
  auto storage = std::make_shared<pelloria::StorageManagerLocalStore>(provider, std::string("PelloriaSO"), std::nullopt);
  auto records = std::make_shared<pelloria::PersistentDataManager>(storage);
  // A fixed seed gives the same random draws on each run, so a failing input fails again when it
  // is replayed.
  pelloria::SeededRandomSource random(3);
  // The description is captured by reference, which holds because it is declared before the
  // manager and so outlives it.
  pelloria::SplitTestManager manager([&description] { return std::optional<std::string>(description); }, random);
  manager.initialize(records);
  manager.assignToGroup();
  pugi::xml_document config;
  config.load_string(R"(<config gameMode="normal"><lives>5</lives><name/></config>)");
  // The overrides run on the root element and then on the document node above it, so both kinds of
  // node are covered.
  manager.runConfigOverrides("gameConfig", config.document_element());
  manager.runConfigOverrides("", config);

  const auto stored = storage->loadData(pelloria::SplitTestData::SAVE_DATA_KEY);
  // An input that leaves nothing stored is no failure; the checks below apply only to a saved
  // record.
  if (!stored) return 0;
  require(std::holds_alternative<std::string>(*stored));
  const auto parsed = pelloria::platform::json::parse(std::get<std::string>(*stored));
  require(parsed.ok() && parsed.value->is_object());
  require(std::isfinite(manager.currentVersion()));
  return 0;
}
