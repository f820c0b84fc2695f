#pragma once

#include "connect/EnumBase.h"

namespace pelloria {

// The kinds of input in use, as bit flags. Every access to a named member makes a new one, so
// andWith() may change it in place.
class InputState : public EnumBase {
 public:
  using EnumBase::EnumBase;

  static InputState Undefined() { return {"Undefined", 0}; }
  static InputState Mouse() { return {"Mouse", 1}; }
  static InputState Touch() { return {"Touch", 2}; }
  static InputState Keyboard() { return {"Keyboard", 4}; }

  // Adds the other's flags and "|" with its name, unless all of them are set already.
  InputState& andWith(const InputState& other);
};

}  // namespace pelloria
