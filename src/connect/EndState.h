/*
 * Names the ways a gameplay can end as a fixed set whose members are looked up by position.
 */
#pragma once

#include <array>

#include "connect/ClosedEnum.h"

namespace pelloria {

// How a gameplay ended.
class EndState : public ClosedEnum<EndState> {
 public:
  static const EndState& Undefined() { return at(0); }
  static const EndState& Quit() { return at(1); }
  static const EndState& Succeeded() { return at(2); }
  static const EndState& Failed() { return at(3); }
  static const EndState& Replay() { return at(4); }

  // The order must match the positions passed to at() above: Succeeded() asks for 2, the third
  // name here.
  static constexpr std::array NAMES = {"Undefined", "Quit", "Succeeded", "Failed", "Replay"};

 protected:
  explicit EndState(const char* name) : ClosedEnum(name) {}

 private:
  friend class ClosedEnum<EndState>;
};

}  // namespace pelloria
