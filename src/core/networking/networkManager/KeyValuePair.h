#pragma once

#include <string>

#include "platform/json/Json.h"

namespace pelloria::networking {

// One request parameter: its name as sent and its value (null when absent).
class KeyValuePair {
 public:
  KeyValuePair(std::string key, platform::json::Value value) : _key(std::move(key)), value(std::move(value)) {}

  const std::string& key() const { return _key; }

 private:
  std::string _key;

 public:
  platform::json::Value value;
};

}  // namespace pelloria::networking
