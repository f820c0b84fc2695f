#pragma once

#include <initializer_list>

#include "core/networking/networkManager/AbstractHttpNetworkCall.h"

namespace pelloria::networking {

class PlatformCallResult;

// A call of the platform's common service: sent as JSON over HTTP to
// {plexaCommonService}/{plexaKey}/{method path}, its reply unwrapped into a PlatformCallResult and,
// for calls that list signed texts, checked against its signature.
class AbstractPlatformNetworkCall : public AbstractHttpNetworkCall {
 public:
  AbstractPlatformNetworkCall(std::string id, std::vector<KeyValuePair> params = {}, CallCallback callback = {},
                              bool useCachedData = true, bool preventDuplicateSends = true);

  // Stores the settings, then appends the call's settings parameters that are set.
  void setServiceParams(std::shared_ptr<ServiceParams> settings) override;

  // Sets 501 on a result whose signed texts do not match its "sign" and "ts". The batch runs it on
  // each result it hands out, since those replies never pass through their own calls.
  void verifyReply(PlatformCallResult& result) const;

 protected:
  void executeInternal() override;
  CallResult processData(const std::optional<std::string>& raw) override;
  // A parameter the settings step appends from the setting under the key.
  struct SettingParam {
    const char* name;
    const char* key;
  };
  virtual std::vector<SettingParam> settingParams() const { return {}; }

  // The texts a signed reply is checked over; none means the reply is not checked.
  virtual std::vector<platform::json::Value> signatureKeys(const platform::json::Value& result) const { return {}; }
  // The named fields of one reply entry as signed texts: a missing field is "undefined".
  static std::vector<platform::json::Value> fieldTexts(const platform::json::Value& entry,
                                                       std::initializer_list<const char*> fields);
  // The same for each entry of a list in order; nothing when the result is no list.
  static std::vector<platform::json::Value> listFieldTexts(const platform::json::Value& result,
                                                           std::initializer_list<const char*> fields);
  // Appends the timestamp to the sign list (only once the server time is known) and adds "ts" and
  // "sign" as JSON texts.
  void addTimestampAndSignature(std::vector<platform::json::Value> signList);
  std::string replyText(const platform::UrlResponse& response) const override;

  // The values a signed request signs, filled by the call at construction.
  std::vector<platform::json::Value> _signParams;
};

}  // namespace pelloria::networking
