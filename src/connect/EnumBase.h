#pragma once

#include <cstdint>
#include <string>

namespace pelloria {

// A named member of an analytics enumeration. Messages carry the name.
class EnumBase {
 public:
  EnumBase(std::string name, std::int32_t number = 0) : _name(std::move(name)), _number(number) {}
  virtual ~EnumBase() = default;

  const std::string& toString() const { return _name; }
  std::int32_t toInt() const { return _number; }

 protected:
  std::string _name;
  std::int32_t _number;
};

}  // namespace pelloria
