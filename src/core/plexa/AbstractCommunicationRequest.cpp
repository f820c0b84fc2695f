/*
 * Posts a message to the hosting page and leads each ending into one completion. An answer given
 * to completeWithAnswer fills the error fields and passes through the subclass's takeAnswer before
 * completeRequest tells the listeners and releases timer, function and manager. A subclass that
 * wants a time limit has to start it before execute, because the running timer is what adds the
 * callback parameter to the message.
 */
#include "core/plexa/AbstractCommunicationRequest.h"

#include "core/plexa/ICommunicationManager.h"
#include "core/plexa/IConfiguration.h"
#include "core/plexa/RequestEvent.h"
#include "core/plexa/RequestHelper.h"
#include "platform/crypto/Crypto.h"
#include "platform/runtime/IRuntime.h"
#include "platform/sdk/PageBridge.h"

namespace pelloria {

namespace {

// The text between the first "=" and the next one (or the end); none without any "=".
std::optional<std::string> secondPiece(const std::string& answer) {
  const auto eq = answer.find('=');
  if (eq == std::string::npos) return std::nullopt;
  const auto next = answer.find('=', eq + 1);
  // For "a=b=c" this is "b"; for "a=" it is an empty string, which is not the same as none.
  return answer.substr(eq + 1, next == std::string::npos ? std::string::npos : next - eq - 1);
}

std::string answerText(const platform::json::Value& answer) {
  // A string is passed on as it is, since stringify would put it in quotes.
  return answer.is_string() ? answer.get<std::string>() : platform::json::stringify(answer);
}

}  // namespace

AbstractCommunicationRequest::AbstractCommunicationRequest(std::string requestId, std::string requestCallbackId)
    : _requestId(std::move(requestId)), _requestCallbackId(std::move(requestCallbackId)) {}

AbstractCommunicationRequest::~AbstractCommunicationRequest() { stopTimer(); }

void AbstractCommunicationRequest::externalCallBack(const std::optional<std::string>& answer) { completeRequest(); }

void AbstractCommunicationRequest::execute() {
  std::string message = "event=" + _requestId;
  if (_params)
    for (const auto& param : *_params) message += "&" + param;
  if (_timer) message += "&callback=JsGameCallBack";
  if (const auto page = platform::PageBridge::page()) page->call(PAGE_FUNCTION, {message});
}

void AbstractCommunicationRequest::destroy() {
  stopTimer();
  // Also frees whatever the function captured, which could otherwise keep this request alive in a
  // cycle.
  _onCompleted = nullptr;
  _manager.reset();
}

std::string AbstractCommunicationRequest::toString() const {
  return "Request<" + _requestId + ">:  responceError=" + std::to_string(_responceError) +
         " responceResult=" + _responceResult.value_or("null") +
         " responceErrorMessage=" + _responceErrorMessage.value_or("null");
}

void AbstractCommunicationRequest::activateOwnCallback() {
  const auto page = platform::PageBridge::page();
  if (!page) return;
  _ownCallbackActive = true;
  page->addCallback(
      OWN_CALLBACK, [this](const platform::json::Value& answer) { ownCallback(answerText(answer)); },
      weak_from_this());
}

// Changes flags only: the restore flag is raised just when activateOwnCallback had found a page,
// and a second call does nothing.
void AbstractCommunicationRequest::deactivateOwnCallback() {
  if (!_ownCallbackActive) return;
  _ownCallbackActive = false;
  _needsRestoreGlobalCallback = true;
}

void AbstractCommunicationRequest::controlOnRequestExecutionTime(platform::IRuntime& runtime) {
  // A repeated call restarts the wait instead of leaving two timers running.
  stopTimer();
  const auto config = configuration();
  _runtime = &runtime;
  _timer = runtime.setTimeout(
      config ? config->callbackExpirationTime() : 0,
      [this] {
        // Zeroed before the hook, so that completing from onRequestTimeExpired does not clear a
        // timer that has already fired.
        _timer = 0;
        onRequestTimeExpired();
      },
      weak_from_this());
}

void AbstractCommunicationRequest::stopTimer() {
  if (_timer && _runtime) _runtime->clearTimer(_timer);
  _timer = 0;
}

void AbstractCommunicationRequest::completeRequest() {
  if (_completed) return;
  // Set before any listener runs, so a listener that leads back here returns at once.
  _completed = true;
  const auto self = shared_from_this();  // a listener may drop the last reference
  stopTimer();
  deactivateOwnCallback();
  // Calls a copy, because the function may destroy the request or replace its own member while it
  // is still running.
  if (const OnCompleted onCompleted = _onCompleted) onCompleted(*this);
  RequestEvent event(RequestEvent::ON_COMPLETED_REQUEST);
  dispatchEvent(event);
  // Comes last so that both kinds of listener can still reach the manager.
  destroy();
}

void AbstractCommunicationRequest::completeWithAnswer(const std::optional<std::string>& answer) {
  if (_completed) return;  // the page answers a request once
  _responceResult = answer;
  const auto piece = answer ? secondPiece(*answer) : std::nullopt;
  const platform::json::Value parsed = piece ? RequestHelper::parseCallBack(piece) : platform::json::Value();
  // Anything but an object leaves the error at 0 and skips takeAnswer, yet the request still
  // completes.
  if (parsed.is_object()) {
    _responceError = RequestHelper::integerOf(parsed.value("error_code", platform::json::Value()));
    if (const auto found = parsed.find("error_message"); found != parsed.end() && !found->is_null())
      _responceErrorMessage = RequestHelper::textOf(*found);
    takeAnswer(parsed);
  }
  completeRequest();
}

std::shared_ptr<IConfiguration> AbstractCommunicationRequest::configuration() const {
  const auto manager = communicationManager();
  return manager ? manager->configuration() : nullptr;
}

std::string AbstractCommunicationRequest::dataDigest(const std::string& escapedData) const {
  const auto config = configuration();
  return platform::crypto::md5Hex(escapedData + "_" + (config ? config->gameSecret() : std::string()));
}

}  // namespace pelloria
