#pragma once

#include <string>

namespace pelloria {

// The build's version. The analytics application version is made of the first three numbers.
class Version {
 public:
  static constexpr int version = 1;
  static constexpr int major = 8;
  static constexpr int minor = 0;
  static constexpr int rev = 0;

  static std::string FULL() {
    std::string full = "v";
    for (int part : {version, major, minor, rev}) full += std::to_string(part) + ".";
    full.pop_back();
    return full;
  }
};

}  // namespace pelloria
