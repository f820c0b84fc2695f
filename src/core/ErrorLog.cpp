/*
 * Keeps one process-wide debug flag and callback, and turns each reported message into an
 * exception, a callback call or nothing. Debug mode is tested first, so it wins over an installed
 * callback.
 */
#include "core/ErrorLog.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <utility>

namespace pelloria {

namespace {

struct Settings {
  bool debugMode = false;
  ErrorLog::Callback callback;
};

Settings& settings() {
  static Settings instance;
  return instance;
}

}  // namespace

bool ErrorLog::debugMode() { return settings().debugMode; }
void ErrorLog::setDebugMode(bool on) { settings().debugMode = on; }
const ErrorLog::Callback& ErrorLog::callback() { return settings().callback; }
void ErrorLog::setCallback(Callback callback) { settings().callback = std::move(callback); }

void ErrorLog::add(const std::string& message) {
  if (settings().debugMode) throw std::logic_error(message);
  // The stack is walked only when a callback will receive it.
  if (settings().callback) settings().callback(stackTrace(message));
}

std::string ErrorLog::stackTrace(const std::string& message) {
  constexpr int MAX_FRAMES = 64;
  void* frames[MAX_FRAMES];
  const int count = backtrace(frames, MAX_FRAMES);
  // backtrace_symbols returns one malloc'd block holding the array and its strings, so a single
  // free releases both; on null the trace is the message alone.
  const std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
  std::string trace = "Error: " + message;
  // Frame 0 is this function: the trace starts at the reporter.
  for (int i = 1; symbols && i < count; ++i) trace += std::string("\n    at ") + symbols.get()[i];
  return trace;
}

}  // namespace pelloria
