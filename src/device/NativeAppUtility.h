#pragma once

#include <memory>

namespace pelloria {

namespace platform {
class IRuntime;
}

// Quitting the application from game code, which has no runtime of its own at hand.
class NativeAppUtility {
 public:
  // The runtime that exit() quits; the start-up sets it once.
  static void setRuntime(std::weak_ptr<platform::IRuntime> runtime);
  // Quits at once; nothing is saved here, every change was saved when it was made.
  static void exit();
};

}  // namespace pelloria
