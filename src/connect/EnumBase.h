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

// Defines TYPE::NAME() as the member of that name and number, made once on first use.
#define PELLORIA_ENUM_MEMBER(TYPE, NAME, NUMBER) \
  const TYPE& TYPE::NAME() {                     \
    static const TYPE member(#NAME, NUMBER);     \
    return member;                               \
  }
