#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "connect/AnalyticsException.h"
#include "connect/EnumBase.h"

namespace pelloria {

// An enumeration whose members are made once, on first use, and compared by identity. Derived
// lists its member names in NAMES and befriends this class; any member made after the set
// fails.
template <class Derived>
class ClosedEnum : public EnumBase {
 public:
  static constexpr const char* ALREADY_CREATED = "The enum is already created.";

  ClosedEnum(const ClosedEnum&) = delete;
  ClosedEnum& operator=(const ClosedEnum&) = delete;

 protected:
  explicit ClosedEnum(const char* name) : EnumBase(name) {
    if (sealed()) throw AnalyticsException(ALREADY_CREATED);
  }

  static const Derived& at(std::size_t index) {
    static const std::vector<std::unique_ptr<const Derived>> members = [] {
      std::vector<std::unique_ptr<const Derived>> made;
      for (const char* name : Derived::NAMES) made.emplace_back(new Derived(name));
      sealed() = true;
      return made;
    }();
    return *members[index];
  }

 private:
  static bool& sealed() {
    static bool done = false;
    return done;
  }
};

}  // namespace pelloria
