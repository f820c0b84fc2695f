#pragma once

#include <functional>
#include <string>

namespace pelloria::platform {

// Where the platform layer reports misuse it survives (an image without a texture, bad texture
// data, a tween of a property its target lacks). Goes to stderr until the application sets its
// own hook.
class PlatformLog {
 public:
  using Hook = std::function<void(const std::string&)>;
  static void setHook(Hook hook);  // null restores the stderr default
  static void report(const std::string& message);
};

}  // namespace pelloria::platform
