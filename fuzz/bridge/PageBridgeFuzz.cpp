// Any text as the hosting page's answer to a load and a save, and as a page message: reading it
// never crashes, a request completes once with it, and the page's escaping gives back any
// well-formed UTF-8 text it escaped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/json/Utf8.h"
#include "core/plexa/LoadDataRequest.h"
#include "core/plexa/RequestHelper.h"
#include "core/plexa/SaveDataRequest.h"

namespace {

using pelloria::RequestHelper;

bool wellFormed(std::string_view text) {
  for (std::size_t i = 0; i < text.size();)
    if (pelloria::platform::Utf8::next(text, i) == pelloria::platform::Utf8::REPLACEMENT) return false;
  return true;
}

template <class Request, class... Args>
void answer(const std::string& text, Args&&... args) {
  auto request = std::make_shared<Request>(std::forward<Args>(args)...);
  int completions = 0;
  request->setOnCompleted([&completions](pelloria::ICommunicationRequest&) { ++completions; });
  request->externalCallBack(text);
  request->externalCallBack(text);
  if (completions != 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  answer<pelloria::LoadDataRequest>(text);
  answer<pelloria::SaveDataRequest>(text, std::string("saved"));
  if (const auto message = RequestHelper::parseServerMessage(text))
    for (const auto& [key, value] : *message) {
      const auto parsed = RequestHelper::parseCallBack(value);
      if (parsed.is_object() || parsed.is_array())
        for (const auto& item : parsed) {
          RequestHelper::fetchInventoryItem(item);
          RequestHelper::fetchInventoryPack(item);
        }
    }
  RequestHelper::unescape(text);
  if (wellFormed(text) && RequestHelper::unescape(RequestHelper::escape(text)) != text) std::abort();
  return 0;
}
