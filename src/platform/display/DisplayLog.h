#pragma once

#include <functional>
#include <string>

namespace pelloria::platform {

// Where the display layer reports misuse it survives (an image without a texture, bad texture
// data). Goes to stderr until the application sets its own hook.
class DisplayLog {
 public:
  using Hook = std::function<void(const std::string&)>;
  static void setHook(Hook hook);  // null restores the stderr default
  static void report(const std::string& message);
};

}  // namespace pelloria::platform
