#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/networking/networkManager/AbstractNetworkCall.h"

namespace pelloria::platform {
class UrlLoader;
struct UrlRequest;
struct UrlResponse;
}  // namespace pelloria::platform

namespace pelloria::networking {

// What the two HTTP transports of the backend share: the request built from the parameters, the
// transfer that keeps the call alive while it runs, and its release when the call is stopped or
// destroyed. Each transport says how an answer becomes its reply text.
class AbstractHttpNetworkCall : public AbstractNetworkCall {
 public:
  using AbstractNetworkCall::AbstractNetworkCall;
  ~AbstractHttpNetworkCall() override;

  void stop(CallResult data = nullptr) override;
  void destroy() override;

 protected:
  // GET puts the parameters into the address's query, POST sends them as one JSON record. Without
  // a runtime the call ends at once with 1005.
  void sendParams(std::string url, const std::vector<KeyValuePair>& params);
  virtual std::string replyText(const platform::UrlResponse& response) const = 0;
  // The reply of a transfer that got no answer: 1002 for TLS, 1005 for a refusal, else 1004.
  static std::string failureReply(const platform::UrlResponse& response);
  void releaseWebServiceCall();

 private:
  void send(platform::UrlRequest request);
  void onTransferDone(const platform::UrlResponse& response);

  std::unique_ptr<platform::UrlLoader> _loader;
  std::shared_ptr<AbstractNetworkCall> _inFlight;  // a call is kept alive while its transfer runs
  bool _starting = false;
  std::optional<std::string> _earlyReply;  // an outcome reported while the transfer was starting
};

}  // namespace pelloria::networking
