#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "support/LoopbackServer.h"

namespace pelloria::networking {
class ServiceParams;
}

namespace pelloria::test {

// The platform's common service on the loopback server: requests go to /{tenant}/{method path},
// replies are scripted per method. Signatures are checked with an MD5 of its own.
class BackendStandIn {
 public:
  static constexpr const char* TENANT = "tenant-1";
  static constexpr const char* SIGNING_KEY = "test-signing-key";  // made up for the tests

  explicit BackendStandIn(LoopbackServer::Scheme scheme = LoopbackServer::Scheme::Http) : server(scheme) {}

  std::string address() const;  // the common-service address, without a trailing "/"
  std::shared_ptr<networking::ServiceParams> settings() const;

  void answer(const std::string& method, ScriptedReply reply);
  // A reply in the platform's form: the envelope under a named first member, a second one after it.
  void answerEnvelope(const std::string& method, const platform::json::Value& envelope);
  std::vector<RecordedRequest> requestsTo(const std::string& method) const;
  static platform::json::Value bodyOf(const RecordedRequest& request);

  static std::string md5(const std::string& text);
  static std::string sign(std::initializer_list<std::string> texts, const std::string& key = SIGNING_KEY);

  LoopbackServer server;
};

}  // namespace pelloria::test
