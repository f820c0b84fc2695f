/*
 * Posts the load message only when the platform stores data, and accepts the answer when the
 * digest of its value equals the hash sent along.
 */
#include "core/plexa/LoadDataRequest.h"

#include "core/plexa/IConfiguration.h"
#include "core/plexa/RequestHelper.h"

namespace pelloria {

void LoadDataRequest::execute() {
  const auto config = configuration();
  if (!config || !config->isData()) return completeRequest();
  AbstractCommunicationRequest::execute();
}

void LoadDataRequest::takeAnswer(const platform::json::Value& answer) {
  // After a reported error there is no value and _successed stays false.
  if (responceError() != 0) return;
  const auto result = answer.find("result");
  if (result == answer.end() || !result->is_object()) return;
  // Kept escaped for now: the digest covers the escaped text, so unescaping first would break the
  // comparison.
  const std::string escaped = RequestHelper::textOf(result->value("value", platform::json::Value()));
  _successed = dataDigest(escaped) == RequestHelper::textOf(result->value("hash", platform::json::Value()));
  _value = RequestHelper::unescape(escaped);
}

std::string LoadDataRequest::toString() const {
  return AbstractCommunicationRequest::toString() + " value=" + _value.value_or("null");
}

}  // namespace pelloria
