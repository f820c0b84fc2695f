#pragma once

#include "core/networking/networkManager/AbstractNetworkCall.h"

namespace pelloria::platform {
class UrlLoader;
struct UrlResponse;
}  // namespace pelloria::platform

namespace pelloria::networking {

class PlatformCallResult;

// A call of the platform's common service: sent as JSON over HTTP to
// {plexaCommonService}/{plexaKey}/{method path}, its reply unwrapped into a PlatformCallResult and,
// for calls that list signed texts, checked against its signature.
class AbstractPlatformNetworkCall : public AbstractNetworkCall {
 public:
  AbstractPlatformNetworkCall(std::string id, std::vector<KeyValuePair> params = {}, CallCallback callback = {},
                              bool useCachedData = true, bool preventDuplicateSends = true);
  ~AbstractPlatformNetworkCall() override;

  void stop(CallResult data = nullptr) override;
  void destroy() override;

  // Sets 501 on a result whose signed texts do not match its "sign" and "ts". The batch runs it on
  // each result it hands out, since those replies never pass through their own calls.
  void verifyReply(PlatformCallResult& result) const;

 protected:
  void executeInternal() override;
  CallResult processData(const std::optional<std::string>& raw) override;
  // The texts a signed reply is checked over; none means the reply is not checked.
  virtual std::vector<platform::json::Value> signatureKeys(const platform::json::Value& result) const { return {}; }
  // Appends the timestamp to the sign list (only once the server time is known) and adds "ts" and
  // "sign" as JSON texts.
  void addTimestampAndSignature(std::vector<platform::json::Value> signList);
  void releaseWebServiceCall();

  // The values a signed request signs, filled by the call at construction.
  std::vector<platform::json::Value> _signParams;

 private:
  void send(const std::string& url, const std::string& body);
  void onTransferDone(const platform::UrlResponse& response);

  std::unique_ptr<platform::UrlLoader> _loader;
  std::shared_ptr<AbstractNetworkCall> _inFlight;  // a call is kept alive while its transfer runs
  bool _starting = false;
  std::optional<std::string> _earlyReply;  // an outcome reported while the transfer was starting
};

}  // namespace pelloria::networking
