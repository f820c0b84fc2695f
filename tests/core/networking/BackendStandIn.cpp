/*
 * Plays the backend for the networking tests on a loopback server: it supplies settings that point
 * to that server, scripts replies and gives back the recorded requests. Replies and lookups build
 * their paths in the same way, so a test names a method only by its short path.
 */
#include "BackendStandIn.h"

#include <openssl/evp.h>

#include <cstdio>

#include "core/networking/networkManager/ServiceParams.h"

namespace pelloria::test {

namespace {

// The tenant is also handed out in the settings, so a call to Probe/Get is expected at
// /tenant-1/Probe/Get.
std::string pathOf(const std::string& method) { return std::string("/") + BackendStandIn::TENANT + "/" + method; }

}  // namespace

std::string BackendStandIn::address() const { return "http://127.0.0.1:" + std::to_string(server.port()); }

std::shared_ptr<networking::ServiceParams> BackendStandIn::settings() const {
  auto settings = std::make_shared<networking::ServiceParams>();
  settings->setData(networking::ServiceParams::PLEXA_COMMON_SERVICE, address());
  settings->setData(networking::ServiceParams::PLEXA_KEY, TENANT);
  settings->setData(networking::ServiceParams::MD_5_SIGN, SIGNING_KEY);
  return settings;
}

void BackendStandIn::answer(const std::string& method, ScriptedReply reply) { server.reply(pathOf(method), std::move(reply)); }

void BackendStandIn::answerEnvelope(const std::string& method, const platform::json::Value& envelope) {
  // The code 99 in the second member makes a reader that takes the wrong member see an error.
  const platform::json::Value reply = {{"Data", envelope}, {"Other", {{"ErrorCode", 99}}}};
  answer(method, ScriptedReply::answer(200, platform::json::stringify(reply)));
}

std::vector<RecordedRequest> BackendStandIn::requestsTo(const std::string& method) const {
  std::vector<RecordedRequest> found;
  for (auto& request : server.requests())
    if (request.path == pathOf(method)) found.push_back(request);
  return found;
}

platform::json::Value BackendStandIn::bodyOf(const RecordedRequest& request) {
  // A body that doesn't parse becomes a JSON null.
  return platform::json::parse(request.body).value.value_or(nullptr);
}

std::string BackendStandIn::md5(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
  std::string hex;
  char byte[3];
  for (unsigned int i = 0; i < length; ++i) {
    // Two digits per byte keep leading zeros, so 10 becomes 0a and the text has 32 characters.
    std::snprintf(byte, sizeof byte, "%02x", digest[i]);
    hex += byte;
  }
  return hex;
}

// The texts are joined without separators and the key comes last, so their order matters.
std::string BackendStandIn::sign(std::initializer_list<std::string> texts, const std::string& key) {
  std::string joined;
  for (const auto& text : texts) joined += text;
  return md5(joined + key);
}

}  // namespace pelloria::test
