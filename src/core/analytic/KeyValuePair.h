#pragma once

#include <string>

namespace pelloria {

// A common parameter the facade writes into every payload.
class KeyValuePair {
 public:
  KeyValuePair(std::string key, std::string value) : _key(std::move(key)), _value(std::move(value)) {}

  const std::string& key() const { return _key; }
  const std::string& value() const { return _value; }

 private:
  std::string _key;
  std::string _value;
};

}  // namespace pelloria
