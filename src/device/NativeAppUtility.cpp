/*
 * Holds the application's runtime weakly for game code to quit; exit() does nothing when none was
 * set or it is already gone.
 */
#include "device/NativeAppUtility.h"

#include "platform/runtime/IRuntime.h"

namespace pelloria {

namespace {

std::weak_ptr<platform::IRuntime>& boundRuntime() {
  static std::weak_ptr<platform::IRuntime> runtime;
  return runtime;
}

}  // namespace

void NativeAppUtility::setRuntime(std::weak_ptr<platform::IRuntime> runtime) { boundRuntime() = std::move(runtime); }

void NativeAppUtility::exit() {
  if (auto runtime = boundRuntime().lock()) runtime->quit();
}

}  // namespace pelloria
