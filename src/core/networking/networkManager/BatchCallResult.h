#pragma once

#include <optional>
#include <vector>

#include "core/networking/networkManager/PlatformCallResult.h"

namespace pelloria::networking {

// The reply of a batch: its own envelope and one result per method sent, taken from each
// element's "MethodResult". No results when the envelope's "Result" is not a list.
class BatchCallResult : public PlatformCallResult {
 public:
  explicit BatchCallResult(const platform::json::Value* envelope = nullptr);

  void destroy() override;

  std::optional<std::vector<CallResult>> results;
};

}  // namespace pelloria::networking
