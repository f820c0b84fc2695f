#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

// Progress traces for developers: "4: Log : ", a space, then the arguments as text joined by
// commas. A null argument (nullptr) writes the empty text.
class Logger {
 public:
  static constexpr std::string_view PREFIX = "4: Log : ";

  template <class... Args>
  static void log(const Args&... args) {
    write({toText(args)...});
  }

  static std::string toText(std::string_view text) { return std::string(text); }
  static std::string toText(const char* text) { return text ? std::string(text) : std::string(); }
  static std::string toText(std::nullptr_t) { return {}; }
  static std::string toText(bool value) { return value ? "true" : "false"; }
  static std::string toText(std::integral auto value) { return std::to_string(value); }
  static std::string toText(double value);  // shortest form that reads back: 0.5, 16, 0.95

 private:
  static void write(const std::vector<std::string>& parts);
};

}  // namespace pelloria
