#pragma once

#include <functional>
#include <string>

namespace pelloria {

// The one place where framework code reports a broken contract (a missing file, texture,
// panel or interface, a second initialisation). In debug mode the report throws so a
// debugging run stops at the fault; otherwise a callback, when installed, gets the message with
// the call stack; with neither, the report is silent and the caller goes on with its fallback.
class ErrorLog {
 public:
  static constexpr const char* THIS_CLASS_HAS_ALREADY_BEEN_INITIALISED = "this class has already been initialised";
  static constexpr const char* THIS_CLASS_HAS_ALREADY_BEEN_CREATED = "this class has already been created";

  using Callback = std::function<void(const std::string& trace)>;

  static bool debugMode();
  static void setDebugMode(bool on);
  static const Callback& callback();
  static void setCallback(Callback callback);

  // Throws std::logic_error carrying the message in debug mode.
  static void add(const std::string& message);

 private:
  static std::string stackTrace(const std::string& message);
};

}  // namespace pelloria
