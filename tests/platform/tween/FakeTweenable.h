#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/tween/ITweenable.h"

namespace pelloria::platform {

// A tween target that is only a map of floats; a name it does not hold is no property. Once
// disposed it takes no more writes, as a display object does.
struct FakeTweenable : ITweenable {
  FakeTweenable(std::initializer_list<std::pair<const std::string, float>> initial)
      : values(initial) {}

  bool getTweenProperty(std::string_view name, float& value) const override {
    const auto found = values.find(name);
    if (found == values.end()) return false;
    value = found->second;
    return true;
  }
  bool setTweenProperty(std::string_view name, float value) override {
    const auto found = values.find(name);
    if (found == values.end() || disposed) return false;
    found->second = value;
    ++writes;
    return true;
  }

  bool isDisposed() const override { return disposed; }

  float operator[](const std::string& name) const { return values.at(name); }

  std::map<std::string, float, std::less<>> values;
  int writes = 0;
  bool disposed = false;
};

}  // namespace pelloria::platform
