/*
 * Builds the address of a platform-7 request, sends it, and turns what comes back into a result. A
 * request goes from executeInternal to the sender; replyText then chooses the text that stands for
 * the response, and processData makes the result from it. Subclasses that need the platform's
 * "Code" use codeMapped and resultOf in their own processData.
 */
#include "core/networking/platform7/networkManager/calls/AbstractPlatformNetworkCall.h"

#include "core/networking/networkManager/BaseEntity.h"
#include "core/networking/networkManager/NetworkManagerUtil.h"
#include "core/networking/networkManager/ServiceErrorCodes.h"
#include "core/networking/networkManager/ServiceParams.h"
#include "platform/net/UrlLoader.h"

namespace pelloria::networking::platform7 {

namespace {

using platform::json::Value;
using Outcome = platform::UrlResponse::Outcome;

// A "." or ".." segment would climb out of the module's folder.
bool climbs(std::string_view path) {
  // For "a/.." the pieces are "a" (0 to 1) and ".." (2 to 4), which is refused. The <= also admits
  // the empty piece after a trailing slash, where substr is still in range.
  for (std::size_t start = 0; start <= path.size();) {
    const auto end = std::min(path.find('/', start), path.size());
    const auto piece = path.substr(start, end - start);
    if (piece == "." || piece == "..") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

// The base is built first, so it gets a copy of path; moving it there would leave _path empty.
AbstractPlatformNetworkCall::AbstractPlatformNetworkCall(std::string moduleUrl, std::string path,
                                                         std::vector<KeyValuePair> params, CallCallback callback,
                                                         bool useCachedData)
    : AbstractHttpNetworkCall(path, std::move(params), std::move(callback), useCachedData, true),
      _moduleUrl(std::move(moduleUrl)),
      _path(std::move(path)) {}

// The status is not looked at: a failed request's body is the reply, 1004 without one.
std::string AbstractPlatformNetworkCall::replyText(const platform::UrlResponse& response) const {
  if (response.outcome != Outcome::Answered) return failureReply(response);
  // A cut-off body is refused whatever its status, since part of a reply cannot stand for the
  // whole.
  if (response.truncated) return NetworkManagerUtil::codeReply(ServiceErrorCodes::IO_ERROR);
  const bool failed = response.status < 200 || response.status >= 300;
  // A 404 with a body hands on that body and a 404 without one gives IO_ERROR, but a 200 with an
  // empty body stays empty text.
  return failed && response.body.empty() ? NetworkManagerUtil::codeReply(ServiceErrorCodes::IO_ERROR) : response.body;
}

std::string AbstractPlatformNetworkCall::segment(std::string_view value) { return NetworkManagerUtil::percentEncode(value); }

void AbstractPlatformNetworkCall::executeInternal() {
  const auto* settings = serviceParams().get();
  // Without a key the segment is the literal "null", and the request is still sent.
  const std::string key = settings ? settings->getData(ServiceParams::PLEXA7_KEY).value_or("null") : "null";
  const std::string relative = segment(key) + "/" + _path;
  // Checked over key and path together, before anything is sent; a refused call completes with an
  // error reply instead.
  if (_moduleUrl.empty() || climbs(relative))
    return handleCallComplete(NetworkManagerUtil::codeReply(ServiceErrorCodes::NETWORK_ERROR));
  // A copy, so "format" is not added to the call's own parameters.
  auto params = paramData();
  params.emplace_back("format", "json");
  sendParams(_moduleUrl + "/" + relative, params);
}

CallResult AbstractPlatformNetworkCall::processData(const std::optional<std::string>& raw) {
  // No text at all gives a null result here, unlike the calls built on codeMapped, which answer
  // BAD_RESULT.
  if (!raw) return nullptr;
  auto parsed = raw->empty() ? platform::json::ParseResult{} : platform::json::parse(*raw);
  return resultOf(parsed.ok() ? std::move(*parsed.value) : Value(*raw));
}

std::optional<Value> AbstractPlatformNetworkCall::codeMapped(const std::optional<std::string>& raw,
                                                            bool alwaysSetCode) {
  if (!raw) return std::nullopt;
  if (raw->empty()) return Value::object();
  auto parsed = platform::json::parse(*raw);
  if (!parsed.ok() || !parsed.value->is_object()) return std::nullopt;
  Value reply = std::move(*parsed.value);
  const Value& code = BaseEntity::member(reply, "Code");
  // A "Code" that is not a number, such as the string "5", counts as 0.
  const auto number = code.is_number() ? BaseEntity::parseAsInteger(code) : 0;
  // A transport failure's own code stays: it must not read as a success.
  const bool failedTransfer = code.is_null() && PlatformCallResult::readErrorCode(BaseEntity::member(reply, "ErrorCode")) != 0;
  // With alwaysSetCode, {"Code":0,"ErrorCode":3} ends with ErrorCode 0, and without it the 3
  // stays. {"ErrorCode":1004} keeps 1004 either way, and {"Code":7} gives 7 either way.
  if (number != 0 || (alwaysSetCode && !failedTransfer)) reply["ErrorCode"] = number;
  return reply;
}

CallResult AbstractPlatformNetworkCall::resultOf(const Value& reply) {
  // Taken from the reply itself, so a code written by codeMapped becomes the result's code too.
  auto result = PlatformCallResult::withCode(PlatformCallResult::readErrorCode(BaseEntity::member(reply, "ErrorCode")));
  result->Result = reply;
  return result;
}

}  // namespace pelloria::networking::platform7
