#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/networking/networkManager/AbstractHttpNetworkCall.h"

namespace pelloria::networking::platform7 {

// A call of the platform's second-generation API: sent to {module}/{plexa7Key}/{path} with
// "format=json" added, its reply handed on as the platform sends it: no unwrap, no signature
// check, the HTTP status not looked at. The result's "Result" is the reply parsed (or its text
// when it is not JSON) and its ErrorCode the reply's own "ErrorCode", 0 without one.
class AbstractPlatformNetworkCall : public AbstractHttpNetworkCall {
 public:
  AbstractPlatformNetworkCall(std::string moduleUrl, std::string path, std::vector<KeyValuePair> params = {},
                              CallCallback callback = {}, bool useCachedData = true);

  bool preventDuplicateSends() const override { return true; }
  // Sent alone, always: a common-service batch cannot carry it.
  bool batchable() const override { return false; }

  const std::string& path() const { return _path; }

  // A path segment of an outside value (ids, codes), percent-encoded.
  static std::string segment(std::string_view value);

 protected:
  void executeInternal() override;
  CallResult processData(const std::optional<std::string>& raw) override;
  std::string replyText(const platform::UrlResponse& response) const override;

  void appendToPath(std::string_view text) { _path += text; }
  // The reply of a call that reads the platform's "Code": an empty text is an empty object, and
  // a non-zero "Code" (or any, with alwaysSetCode) becomes "ErrorCode". None when no text came or
  // it is no JSON object.
  static std::optional<platform::json::Value> codeMapped(const std::optional<std::string>& raw, bool alwaysSetCode);
  // The result for a reply object the call built itself.
  static CallResult resultOf(const platform::json::Value& reply);

 private:
  std::string _moduleUrl;
  std::string _path;
};

}  // namespace pelloria::networking::platform7
