/*
 * Defines the states of deferred work as single shared objects, which the background classes
 * compare by address.
 */
#pragma once

#include <array>

#include "connect/ClosedEnum.h"

namespace pelloria {

// Where a piece of deferred analytics work stands.
class AsyncStatus : public ClosedEnum<AsyncStatus> {
 public:
  // The indexes follow the order of NAMES, so at(2) is "Canceled"; reorder both together.
  static const AsyncStatus& Started() { return at(0); }
  static const AsyncStatus& Completed() { return at(1); }
  static const AsyncStatus& Canceled() { return at(2); }
  static const AsyncStatus& Exception() { return at(3); }

  static constexpr std::array NAMES = {"Started", "Completed", "Canceled", "Exception"};

 protected:
  explicit AsyncStatus(const char* name) : ClosedEnum(name) {}

 private:
  // ClosedEnum creates the members itself and needs the protected constructor.
  friend class ClosedEnum<AsyncStatus>;
};

}  // namespace pelloria
