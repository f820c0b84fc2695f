#pragma once

#include <map>
#include <optional>
#include <vector>

#include "core/networking/networkManager/INetworkCall.h"
#include "core/networking/networkManager/KeyValuePair.h"

namespace pelloria::networking {

// What every backend call shares: identity, ordered parameters, the cache and batch flags, the
// hash that keys the cache, and the finish sequence. Calls live in shared_ptrs.
class AbstractNetworkCall : public INetworkCall, public std::enable_shared_from_this<AbstractNetworkCall> {
 public:
  AbstractNetworkCall(std::string id, std::vector<KeyValuePair> params = {}, CallCallback callback = {},
                      bool useCachedData = true, bool preventDuplicateSends = true);

  void setCompleteCallback(CompleteHook hook) override { _completeHook = std::move(hook); }
  void stop(CallResult data = nullptr) override;
  void optimizeBatchCall(INetworkCall& other) override {}
  platform::json::Value getParamValue(std::string_view name) const override;
  // Null removes the parameter; an existing name keeps its place, a new one goes last.
  void setParamValue(std::string_view name, platform::json::Value value) override;

  bool logEnabled() const override { return true; }
  bool watched() const override { return true; }
  std::size_t bytesSent() const override { return _bytesSent; }
  std::size_t bytesTotal() const override { return _bytesTotal; }
  std::int32_t uniqueId() const override { return _uniqueId; }
  const std::string& id() const override { return _id; }
  std::string executeMethodName() const override { return _id; }
  std::string batchMethodName() const override;
  const CallCallback& callback() const override { return _callback; }
  void setCallback(CallCallback callback) override { _callback = std::move(callback); }
  const CallResult& resultData() const override { return _resultData; }
  // A write or a sign-in never reads or fills the cache: a cached answer would report a write
  // done that never reached the server.
  bool useCachedData() const override { return _useCachedData && !writes(); }
  bool preventDuplicateSends() const override { return _preventDuplicateSends; }
  // The id and the parameter values joined by commas, fixed at the first request. Commas and
  // backslashes inside a value are escaped, so ("a,b", "c") and ("a", "b,c") differ.
  const std::string& hash() override;
  bool batchable() const override { return true; }
  bool batchOptimization() const override { return false; }
  std::string requestMethod() const override { return "POST"; }
  bool markedForDelete() const override { return _markedForDelete; }
  void setMarkedForDelete(bool value) override { _markedForDelete = value; }

  void destroy() override;

  const std::vector<KeyValuePair>& paramData() const { return _params; }
  virtual std::vector<platform::json::Value> paramList() const;
  bool finished() const { return _finished; }
  // True for calls that change what the server holds (saves, purchases, sign-ins).
  virtual bool writes() const { return false; }

  // For the backend services and calls only: the settings (calls add what they take from them)
  // and the runtime whose transfers they use, then the one execution.
  void setServiceParams(std::shared_ptr<ServiceParams> settings) override { _serviceParams = std::move(settings); }
  void setRuntime(platform::IRuntime& runtime) override { _runtime = &runtime; }
  void execute() override { executeInternal(); }

 protected:
  virtual void setParams(std::vector<KeyValuePair> params);
  // A bare call has nothing to send: it ends at once without a reply.
  virtual void executeInternal() { handleCallComplete(std::nullopt); }
  virtual void handleCallComplete(const std::optional<std::string>& text);
  virtual CallResult processData(const std::optional<std::string>& raw);

  void generateResultData(const std::optional<std::string>& text);
  void finishCall();
  // The reply as JSON; no text, empty text or text that is not JSON gives {"ErrorCode":1006}.
  static platform::json::Value parseReply(const std::optional<std::string>& raw);

  const std::shared_ptr<ServiceParams>& serviceParams() const { return _serviceParams; }
  // The setting under the key, none without settings or value.
  std::optional<std::string> setting(const char* key) const;
  // Appends the setting under the parameter's name; an unset setting adds nothing.
  void appendSetting(std::string_view name, const char* key);
  platform::IRuntime* runtime() const { return _runtime; }
  void setResultData(CallResult result) { _resultData = std::move(result); }
  void setBytesSent(std::size_t bytes) { _bytesSent = bytes; }

 private:
  std::string _id;
  std::int32_t _uniqueId;
  std::vector<KeyValuePair> _params;
  std::map<std::string, platform::json::Value, std::less<>> _lookup;
  CallCallback _callback;
  CompleteHook _completeHook;
  bool _useCachedData;
  bool _preventDuplicateSends;
  std::optional<std::string> _hash;
  CallResult _resultData;
  bool _markedForDelete = false;
  bool _finished = false;
  std::size_t _bytesSent = 0;
  std::size_t _bytesTotal = 0;
  std::shared_ptr<ServiceParams> _serviceParams;
  platform::IRuntime* _runtime = nullptr;
};

}  // namespace pelloria::networking
