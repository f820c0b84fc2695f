#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/tween/ITweenable.h"

namespace pelloria::platform {

// A tween target that is only a map of floats; a name it does not hold is no property.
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
    if (found == values.end()) return false;
    found->second = value;
    ++writes;
    return true;
  }

  float operator[](const std::string& name) const { return values.at(name); }

  std::map<std::string, float, std::less<>> values;
  int writes = 0;
};

}  // namespace pelloria::platform
