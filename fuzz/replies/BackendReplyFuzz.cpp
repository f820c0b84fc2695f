// Any text as a backend reply to a common-service call (one that checks a signed reply and one
// that does not) and to second-generation calls: reading it never crashes, and each call ends
// once, with a result.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/DebugTrace.h"
#include "core/networking/networkManager/PlatformCallResult.h"
#include "core/networking/networkManager/calls/GameDataGetNetworkCall.h"
#include "core/networking/networkManager/calls/UserInventoryGetNetworkCall.h"
#include "core/networking/platform7/networkManager/calls/AbstractOfferNetworkCall.h"
#include "core/networking/platform7/networkManager/calls/UserAuthenticate6xNetworkCall.h"

namespace {

using namespace pelloria::networking;

// The call as the transport ends it, with the reply's text.
template <class Call>
struct Answered : Call {
  using Call::Call;
  void answer(const std::optional<std::string>& text) { this->handleCallComplete(text); }
};

template <class Call, class... Args>
void reply(const std::string& text, Args&&... args) {
  int results = 0;
  CallResult result;
  auto call = std::make_shared<Answered<Call>>(std::forward<Args>(args)..., [&](const CallResult& given) {
    ++results;
    result = given;
  });
  call->answer(text);
  call->answer(text);
  if (results != 1 || !result) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pelloria::DebugTrace::setSink([](const std::string&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  reply<UserInventoryGetNetworkCall>(text, std::optional<std::string>("coins"), std::optional<std::string>("me"));
  reply<GameDataGetNetworkCall>(text, std::optional<std::string>(), std::optional<std::string>("key"));
  reply<platform7::UserAuthenticate6xNetworkCall>(text, std::string("https://backend.example/users"));
  reply<platform7::GetAllActiveOffersNetworkCall>(text, std::string("https://backend.example/offers"));
  return 0;
}
