#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files/SettingsFile.h"

namespace pelloria::platform {

// How the desktop's stand-ins for the device's SDKs behave: "sandbox.conf" in the data folder,
// in the format of settings.conf (docs/sandbox.md). A missing file, key or value of the wrong
// form leaves the default, which behaves like a phone where everything works.
class SandboxSettings {
 public:
  static constexpr const char* FILE_NAME = "sandbox.conf";
  static constexpr const char* LOG_VALUE_IGNORED = "Sandbox setting ignored, default kept: ";

  enum class SignIn { Succeed, Fail, Hang };

  static SandboxSettings load(const std::filesystem::path& dataFolder);
  static SandboxSettings of(SettingsFile::Values values);

  // gameService.supported: "true" or "false"; true by default.
  bool gameServiceSupported() const;
  // gameService.signIn: "succeed", "fail" or "hang"; succeed by default.
  SignIn gameServiceSignIn() const;
  // gameService.signInFailure: the reason a failing sign-in gives.
  std::string gameServiceSignInFailure() const;

 private:
  explicit SandboxSettings(SettingsFile::Values values) : _values(std::move(values)) {}

  // The value at key when it is one of the choices, else the fallback (and the key is logged).
  template <typename T, std::size_t N>
  T choice(std::string_view key, const std::pair<std::string_view, T> (&choices)[N], T fallback) const;

  SettingsFile::Values _values;
};

}  // namespace pelloria::platform
