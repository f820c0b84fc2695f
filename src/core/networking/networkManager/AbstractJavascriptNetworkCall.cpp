/*
 * Runs a function of the web page and finishes when the page calls back. executeInternal claims
 * the callback name, registers onPageAnswer under it and calls the function; the answer goes
 * through onJSCallComplete to the base class as reply text. The claims sit in one map shared by
 * the process, and destroy gives the name up.
 */
#include "core/networking/networkManager/AbstractJavascriptNetworkCall.h"

#include <map>

#include "core/DebugTrace.h"
#include "core/networking/networkManager/NetworkManagerUtil.h"
#include "core/networking/networkManager/ServiceErrorCodes.h"
#include "platform/sdk/PageBridge.h"

namespace pelloria::networking {

namespace {

using platform::json::Value;

// The call that waits on each callback name of the page.
std::map<std::string, std::weak_ptr<const void>, std::less<>>& waiting() {
  static std::map<std::string, std::weak_ptr<const void>, std::less<>> calls;
  return calls;
}

}  // namespace

// The path is not part of the callback name: a.load and b.load both wait on loadCallback, so they
// cannot wait at the same time.
AbstractJavascriptNetworkCall::AbstractJavascriptNetworkCall(std::string methodName, std::vector<KeyValuePair> params,
                                                             CallCallback callback, bool useCachedData,
                                                             bool preventDuplicateSends, std::optional<std::string> api)
    : AbstractNetworkCall(methodName, std::move(params), std::move(callback), useCachedData, preventDuplicateSends),
      _callbackName(methodName + "Callback"),
      _api(std::move(api)) {}

std::string AbstractJavascriptNetworkCall::functionName() const { return _api ? *_api + "." + id() : id(); }

// hash() joins this list, so calls of one method under different paths get different hashes.
std::vector<Value> AbstractJavascriptNetworkCall::paramList() const {
  std::vector<Value> list{functionName()};
  for (const auto& pair : paramData()) list.push_back(pair.value);
  return list;
}

bool AbstractJavascriptNetworkCall::claimCallbackName() {
  auto& holder = waiting()[_callbackName];
  const auto self = weak_from_this();
  // Equal ownership means the same call, which may claim again; comparing owners also works on
  // expired references.
  const bool ours = !holder.owner_before(self) && !self.owner_before(holder);
  if (!ours && !holder.expired()) return false;
  holder = self;
  _claimed = true;
  return true;
}

void AbstractJavascriptNetworkCall::releaseCallbackName() {
  // A refused call never claimed, so it must not free the name of the one waiting.
  if (!std::exchange(_claimed, false)) return;
  if (const auto found = waiting().find(_callbackName); found != waiting().end()) waiting().erase(found);
}

void AbstractJavascriptNetworkCall::executeInternal() {
  const auto page = platform::PageBridge::page();
  if (!page || !claimCallbackName()) return handleCallComplete(NetworkManagerUtil::codeReply(ServiceErrorCodes::NETWORK_ERROR));
  DebugTrace::write("NETWORK INFO: Executing Javascript Call: " + id());
  // Registered before the function is called, because the page may answer while it still runs.
  page->addCallback(_callbackName, [this](const Value& answer) { onPageAnswer(answer); }, weak_from_this());
  auto arguments = paramList();
  arguments.erase(arguments.begin());
  page->call(functionName(), arguments);
}

void AbstractJavascriptNetworkCall::onPageAnswer(const Value& answer) {
  // A later answer finds nothing to call.
  if (const auto page = platform::PageBridge::page()) page->addCallback(_callbackName, [](const Value&) {});
  onJSCallComplete(answer);
}

void AbstractJavascriptNetworkCall::onJSCallComplete(const Value& answer) {
  handleCallComplete(answer.is_string() ? answer.get<std::string>() : platform::json::stringify(answer));
}

// finishCall gets here after the callback, so the name is still held while that runs.
void AbstractJavascriptNetworkCall::destroy() {
  releaseCallbackName();
  AbstractNetworkCall::destroy();
}

}  // namespace pelloria::networking
