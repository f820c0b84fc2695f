#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/networking/networkManager/BaseEntity.h"

namespace pelloria::networking {

// The result of a common-service call, made from one reply envelope, or from none (code 201).
// Results are shared: the service's cache may hand one record to several calls.
class PlatformCallResult : public BaseEntity {
 public:
  explicit PlatformCallResult(const platform::json::Value* envelope = nullptr);
  static std::shared_ptr<PlatformCallResult> withCode(int code);

  void destroy() override { Result = nullptr; }
  bool hasResult() const { return !Result.is_null(); }

  // The platform writes the code as a number or a numeric text; anything else reads as 0.
  static int readErrorCode(const platform::json::Value& value);

  int ErrorCode;
  std::optional<std::string> ErrorMessage;
  platform::json::Value Result;  // null: none
  std::optional<std::string> sign;
  double ts;  // NaN when the envelope lacks it
};

using CallResult = std::shared_ptr<PlatformCallResult>;

}  // namespace pelloria::networking
