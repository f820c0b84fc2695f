#pragma once

#include <nlohmann/json_fwd.hpp>

namespace pelloria::api {

// An object that gives its values as a plain record, such as a backend data record does for
// a request body.
class IObjectSerializable {
 public:
  virtual ~IObjectSerializable() = default;
  virtual nlohmann::ordered_json serializeObject() const = 0;
};

}  // namespace pelloria::api
