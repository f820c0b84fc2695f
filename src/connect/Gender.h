#pragma once

#include <array>

#include "connect/ClosedEnum.h"

namespace pelloria {

// The player's gender, when the game reports it.
class Gender : public ClosedEnum<Gender> {
 public:
  static const Gender& Male() { return at(0); }
  static const Gender& Female() { return at(1); }

  static constexpr std::array NAMES = {"Male", "Female"};

 protected:
  explicit Gender(const char* name) : ClosedEnum(name) {}

 private:
  friend class ClosedEnum<Gender>;
};

}  // namespace pelloria
