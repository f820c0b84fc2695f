#pragma once

#include <string>
#include <vector>

#include "core/networking/networkManager/AbstractPlatformNetworkCall.h"
#include "core/networking/networkManager/BaseEntity.h"

namespace pelloria::test {

// A common-service call of any path and method; a reply's signed texts are the listed fields of
// its "Result" (of each element when the result is a list).
class ProbeCall : public networking::AbstractPlatformNetworkCall {
 public:
  ProbeCall(std::string id, std::vector<networking::KeyValuePair> params, networking::CallCallback callback = {},
            std::string method = "POST", std::vector<std::string> signedFields = {}, bool useCachedData = true)
      : AbstractPlatformNetworkCall(std::move(id), std::move(params), std::move(callback), useCachedData),
        _method(std::move(method)),
        _signedFields(std::move(signedFields)) {}

  std::string requestMethod() const override { return _method; }

 protected:
  std::vector<platform::json::Value> signatureKeys(const platform::json::Value& result) const override {
    std::vector<platform::json::Value> keys;
    const auto add = [&](const platform::json::Value& record) {
      for (const auto& field : _signedFields) keys.push_back(networking::BaseEntity::member(record, field.c_str()));
    };
    if (!result.is_array()) add(result);
    else
      for (const auto& element : result) add(element);
    return keys;
  }

 private:
  std::string _method;
  std::vector<std::string> _signedFields;
};

// What a callback heard: how often, and the last result.
struct Heard {
  int count = 0;
  networking::CallResult result;
  networking::CallCallback callback() {
    return [this](const networking::CallResult& r) {
      ++count;
      result = r;
    };
  }
};

}  // namespace pelloria::test
