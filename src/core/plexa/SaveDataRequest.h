#pragma once

#include <string>

#include "core/plexa/AbstractCommunicationRequest.h"

namespace pelloria {

// Saves one text on the hosting platform through the page, with a digest the platform checks.
class SaveDataRequest : public AbstractCommunicationRequest {
 public:
  static constexpr const char* REQUEST_ID = "data_save";
  static constexpr const char* REQUEST_CALLBACK_ID = "data_save_result";

  explicit SaveDataRequest(const std::string& content);

  // Without data storage on the platform it completes at once, posting nothing.
  void execute() override;
  void externalCallBack(const std::optional<std::string>& answer = std::nullopt) override {
    completeWithAnswer(answer);
  }
  std::string toString() const override;

  bool successed() const { return _successed; }

 protected:
  void takeAnswer(const platform::json::Value& answer) override;

 private:
  std::string _content;  // escaped
  bool _successed = false;
};

}  // namespace pelloria
