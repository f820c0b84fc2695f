/*
 * Hands each message to the application's hook, or to stderr while none is set.
 */
#include "platform/events/PlatformLog.h"

#include <cstdio>

namespace pelloria::platform {

namespace {

PlatformLog::Hook& hook() {
  // Built on first use, so reports during static initialisation work.
  static PlatformLog::Hook current;
  return current;
}

}  // namespace

void PlatformLog::setHook(Hook newHook) { hook() = std::move(newHook); }

void PlatformLog::report(const std::string& message) {
  if (hook()) {
    hook()(message);
  } else {
    std::fprintf(stderr, "[platform] %s\n", message.c_str());
  }
}

}  // namespace pelloria::platform
