/*
 * Keeps a call's id and parameters and takes it once through its end. A reply comes in through
 * handleCallComplete and is read by processData, while stop supplies a result directly; both lead
 * to finishCall, which runs the hook, then the callback, then destroy. _finished guards this path,
 * so a second reply or stop has no effect. Parameters live in _params for their order and in
 * _lookup for access by name, and the two must change together.
 */
#include "core/networking/networkManager/AbstractNetworkCall.h"

#include <algorithm>

#include "core/networking/networkManager/NetworkManagerUtil.h"
#include "core/networking/networkManager/ServiceErrorCodes.h"
#include "core/networking/networkManager/ServiceParams.h"

namespace pelloria::networking {

namespace {

// destroy leaves this number alone, so a finished call can still be told from others.
std::int32_t nextUniqueId() {
  static std::int32_t counter = 0;
  return counter++;
}

// The text a,b\c becomes a\,b\\c.
std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == ',' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// A list joins its parts with plain commas: ["x,y", 1] gives x\,y,1.
std::string hashPart(const platform::json::Value& value) {
  if (!value.is_array()) return escaped(NetworkManagerUtil::valueText(value));
  std::string joined;
  for (std::size_t i = 0; i < value.size(); ++i) joined += (i ? "," : "") + hashPart(value[i]);
  return joined;
}

}  // namespace

AbstractNetworkCall::AbstractNetworkCall(std::string id, std::vector<KeyValuePair> params, CallCallback callback,
                                         bool useCachedData, bool preventDuplicateSends)
    : _id(std::move(id)),
      _uniqueId(nextUniqueId()),
      _callback(std::move(callback)),
      _useCachedData(useCachedData),
      _preventDuplicateSends(preventDuplicateSends) {
  // Inside the constructor this runs the version of this class, not a subclass's override.
  setParams(std::move(params));
}

void AbstractNetworkCall::setParams(std::vector<KeyValuePair> params) {
  _params = std::move(params);
  _lookup.clear();
  // With a repeated name the list keeps both pairs and the lookup the last value.
  for (const auto& pair : _params) _lookup[pair.key()] = pair.value;
}

platform::json::Value AbstractNetworkCall::getParamValue(std::string_view name) const {
  const auto found = _lookup.find(name);
  return found == _lookup.end() ? platform::json::Value() : found->second;
}

void AbstractNetworkCall::setParamValue(std::string_view name, platform::json::Value value) {
  const auto entry = std::find_if(_params.begin(), _params.end(), [&](const auto& pair) { return pair.key() == name; });
  if (value.is_null()) {
    if (const auto found = _lookup.find(name); found != _lookup.end()) _lookup.erase(found);
    if (entry != _params.end()) _params.erase(entry);
    return;
  }
  _lookup[std::string(name)] = value;
  if (entry != _params.end())
    entry->value = std::move(value);
  else
    _params.emplace_back(std::string(name), std::move(value));
}

std::optional<std::string> AbstractNetworkCall::setting(const char* key) const {
  return _serviceParams ? _serviceParams->getData(key) : std::nullopt;
}

// An unset setting arrives as null, so a parameter already under that name is removed.
void AbstractNetworkCall::appendSetting(std::string_view name, const char* key) {
  setParamValue(name, NetworkManagerUtil::textOrNull(setting(key)));
}

// The id user/get becomes userget.
std::string AbstractNetworkCall::batchMethodName() const {
  std::string name = _id;
  name.erase(std::remove(name.begin(), name.end(), '/'), name.end());
  return name;
}

std::vector<platform::json::Value> AbstractNetworkCall::paramList() const {
  std::vector<platform::json::Value> list{_id};
  for (const auto& pair : _params) list.push_back(pair.value);
  return list;
}

// The text is built once, so a parameter changed later does not show in it. The reference holds
// until destroy.
const std::string& AbstractNetworkCall::hash() {
  if (!_hash) {
    std::string text;
    const auto list = paramList();
    for (std::size_t i = 0; i < list.size(); ++i) text += (i ? "," : "") + hashPart(list[i]);
    _hash = std::move(text);
  }
  return *_hash;
}

void AbstractNetworkCall::stop(CallResult data) {
  if (_finished) return;
  _resultData = std::move(data);
  finishCall();
}

void AbstractNetworkCall::handleCallComplete(const std::optional<std::string>& text) {
  if (_finished) return;
  generateResultData(text);
  finishCall();
}

void AbstractNetworkCall::generateResultData(const std::optional<std::string>& text) {
  if (text && !text->empty()) _bytesTotal = text->size();
  _resultData = processData(text);
}

platform::json::Value AbstractNetworkCall::parseReply(const std::optional<std::string>& raw) {
  if (raw && !raw->empty())
    if (auto parsed = platform::json::parse(*raw); parsed.ok()) return std::move(*parsed.value);
  return {{"ErrorCode", ServiceErrorCodes::BAD_RESULT}};
}

CallResult AbstractNetworkCall::processData(const std::optional<std::string>& raw) {
  const auto top = parseReply(raw);
  return std::make_shared<PlatformCallResult>(&top);
}

void AbstractNetworkCall::finishCall() {
  if (_finished) return;
  // Set before the hook and the callback, so a stop or reply coming from either returns at once.
  _finished = true;
  const auto self = weak_from_this().lock();  // the hook may drop the service's reference
  if (_completeHook) _completeHook(*this);
  // Copies, because the callback may destroy the call, which clears both members. They are taken
  // after the hook, so a callback set there is the one that runs.
  const CallCallback callback = _callback;
  const CallResult result = _resultData;
  callback(result);
  destroy();
}

void AbstractNetworkCall::destroy() {
  // A call destroyed before its end never reports: later replies and stops return early.
  _finished = true;
  _id.clear();
  _hash.reset();
  _callback = {};
  _completeHook = nullptr;
  _params.clear();
  _lookup.clear();
  _resultData.reset();
  _useCachedData = _preventDuplicateSends = _markedForDelete = false;
}

}  // namespace pelloria::networking
