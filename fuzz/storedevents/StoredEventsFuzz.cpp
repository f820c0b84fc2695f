// Any text as an analytics message kept on the device (under its own id and under another
// key): loading the store never crashes, and every message it takes back writes out to a text
// that loads as the same message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "connect/EventMessage.h"
#include "connect/RuntimeFileSystem.h"
#include "core/DebugTrace.h"
#include "platform/json/Json.h"
#include "platform/store/FakeLocalStore.h"
#include "platform/store/FakeLocalStoreProvider.h"

namespace json = pelloria::platform::json;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pelloria::DebugTrace::setSink([](const std::string&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto provider = std::make_shared<pelloria::platform::FakeLocalStoreProvider>();
  const auto store = provider->store("AnalyticsEvents");
  store->set("stray", text);
  if (const auto parsed = json::parse(text); parsed.ok() && parsed.value->is_object()) {
    const auto id = parsed.value->find("eventId");
    if (id != parsed.value->end() && id->is_string()) store->set(id->get<std::string>(), text);
  }
  pelloria::RuntimeFileSystem files(provider, "AnalyticsEvents");
  for (const auto& message : files.loadStorage()) {
    const std::string written = message->toJsonText();
    const auto again = json::parse(written);
    if (!again.ok()) std::abort();
    const auto read = pelloria::EventMessage::fromJson(*again.value);
    if (!read || read->toJsonText() != written || read->eventId != message->eventId) std::abort();
  }
  return 0;
}
