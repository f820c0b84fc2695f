#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace pelloria::test {

// Names a parameterised suite's cases after the description each case carries in its `name`
// or `rule`, so a run lists "Rules/HitTesting.X/untouchable_parent" rather than a number and
// the bytes of the case. Runs of other characters than letters and digits become one "_".
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    if constexpr (requires { info.param.name; }) return identifier(info.param.name);
    else return identifier(info.param.rule);
  }

  static std::string identifier(std::string_view description) {
    std::string name;
    bool gap = false;
    for (const char c : description) {
      if (std::isalnum(static_cast<unsigned char>(c))) {
        if (gap && !name.empty()) name += '_';
        name += c;
        gap = false;
      } else {
        gap = true;
      }
    }
    return name;
  }
};

}  // namespace pelloria::test
