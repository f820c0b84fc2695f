/*
 * Splits a batch envelope into one result per element of its list, in the same order.
 */
#include "core/networking/networkManager/BatchCallResult.h"

namespace pelloria::networking {

BatchCallResult::BatchCallResult(const platform::json::Value* envelope) : PlatformCallResult(envelope) {
  if (!Result.is_array()) return;
  results.emplace();
  for (const auto& element : Result) {
    const auto& methodResult = member(element, "MethodResult");
    // An element without "MethodResult" still gets an entry, which keeps later results at their
    // positions.
    results->push_back(std::make_shared<PlatformCallResult>(methodResult.is_null() ? nullptr : &methodResult));
  }
}

void BatchCallResult::destroy() {
  if (results)
    for (const auto& result : *results) result->destroy();
  PlatformCallResult::destroy();
}

}  // namespace pelloria::networking
