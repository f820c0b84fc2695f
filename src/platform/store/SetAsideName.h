#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace pelloria::platform {

// Names a set-aside copy of damaged data so that no copy ever replaces an earlier one:
// "<base>.<what>-<UTC time to the millisecond>", and "-2", "-3"... while the name is taken.
class SetAsideName {
 public:
  using Taken = std::function<bool(const std::string& name)>;

  static std::string make(std::string_view base, std::string_view what, const Taken& taken,
                          std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
};

}  // namespace pelloria::platform
