#pragma once

#include <nlohmann/json_fwd.hpp>

namespace pelloria::api {

// An object that takes its values over from a plain record, such as a backend data record does
// from an answer.
class IObjectDeserializable {
 public:
  virtual ~IObjectDeserializable() = default;
  virtual void deserializeObject(const nlohmann::ordered_json& record) = 0;
};

}  // namespace pelloria::api
