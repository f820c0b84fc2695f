#pragma once

#include <optional>
#include <string>

#include "core/plexa/AbstractCommunicationRequest.h"

namespace pelloria {

// Loads the text saved on the hosting platform through the page; it succeeds only when the
// answer's digest matches its value.
class LoadDataRequest : public AbstractCommunicationRequest {
 public:
  static constexpr const char* REQUEST_ID = "data_load";
  static constexpr const char* REQUEST_CALLBACK_ID = "data_load_result";

  LoadDataRequest() : AbstractCommunicationRequest(REQUEST_ID, REQUEST_CALLBACK_ID) {}

  // Without data storage on the platform it completes at once, posting nothing.
  void execute() override;
  void externalCallBack(const std::optional<std::string>& answer = std::nullopt) override {
    completeWithAnswer(answer);
  }
  std::string toString() const override;

  bool successed() const { return _successed; }
  // The unescaped value, kept even when the digest did not match.
  const std::optional<std::string>& value() const { return _value; }

 protected:
  void takeAnswer(const platform::json::Value& answer) override;

 private:
  bool _successed = false;
  std::optional<std::string> _value;
};

}  // namespace pelloria
