#include "core/plexa/SaveDataRequest.h"

#include "core/plexa/IConfiguration.h"
#include "core/plexa/RequestHelper.h"

namespace pelloria {

SaveDataRequest::SaveDataRequest(const std::string& content)
    : AbstractCommunicationRequest(REQUEST_ID, REQUEST_CALLBACK_ID), _content(RequestHelper::escape(content)) {}

void SaveDataRequest::execute() {
  const auto config = configuration();
  if (!config || !config->isData()) return completeRequest();
  // Written by hand: the page compares the text as written, one blank after the brace. The
  // escaped content and the hex digest need no JSON quoting.
  const std::string payload = "{ \"value\":\"" + _content + "\",\"hash\":\"" + dataDigest(_content) + "\"}";
  _params = std::vector<std::string>{"data_save_payload=" + RequestHelper::escape(payload)};
  AbstractCommunicationRequest::execute();
}

void SaveDataRequest::takeAnswer(const platform::json::Value& answer) { _successed = responceError() == 0; }

std::string SaveDataRequest::toString() const {
  return AbstractCommunicationRequest::toString() + " successed=" + (_successed ? "true" : "false");
}

}  // namespace pelloria
