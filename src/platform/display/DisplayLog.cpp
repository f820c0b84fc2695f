/*
 * Passes each message to the installed hook or, with none set, to stderr; the hook is a
 * function-local static, so it is constructed on first use.
 */
#include "platform/display/DisplayLog.h"

#include <cstdio>

namespace pelloria::platform {

namespace {

DisplayLog::Hook& hook() {
  static DisplayLog::Hook current;
  return current;
}

}  // namespace

void DisplayLog::setHook(Hook newHook) { hook() = std::move(newHook); }

void DisplayLog::report(const std::string& message) {
  if (hook()) {
    hook()(message);
  } else {
    std::fprintf(stderr, "[display] %s\n", message.c_str());
  }
}

}  // namespace pelloria::platform
