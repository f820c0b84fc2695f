#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/files/SettingsFile.h"
#include "platform/sdk/AdScript.h"
#include "platform/sdk/BillingScript.h"

namespace pelloria::platform {

// How the desktop's stand-ins for the device's SDKs behave: "sandbox.conf" in the data folder,
// in the format of settings.conf (docs/sandbox.md). A missing file, key or value of the wrong
// form leaves the default, which behaves like a phone where everything works; an ad script
// that cannot be read is an error.
class SandboxSettings {
 public:
  static constexpr const char* FILE_NAME = "sandbox.conf";
  static constexpr const char* LOG_VALUE_IGNORED = "Sandbox setting ignored, default kept: ";

  // An ad or billing script with a step the stand-in does not know: the start-up stops, naming
  // the key.
  class ScriptError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  enum class SignIn { Succeed, Fail, Hang };

  static SandboxSettings load(const std::filesystem::path& dataFolder);
  static SandboxSettings of(SettingsFile::Values values);

  // gameService.supported: "true" or "false"; true by default.
  bool gameServiceSupported() const;
  // gameService.signIn: "succeed", "fail" or "hang"; succeed by default.
  SignIn gameServiceSignIn() const;
  // gameService.signInFailure: the reason a failing sign-in gives.
  std::string gameServiceSignInFailure() const;

  // device.os: the system's name and version, "Android 4.4", or a name alone; Android 9 by
  // default.
  std::pair<std::string, std::string> deviceOs() const;
  // The ad network's ads.<network>.* keys over the given script: available, fillDelayMs,
  // rewardedMs, interstitialMs and script.<slot>. Throws ScriptError for a script it cannot read.
  AdScript adScript(std::string_view network, AdScript script) const;
  // random.seed: a whole number that makes every run draw the same; none by default.
  std::optional<std::uint64_t> randomSeed() const;
  // The sandbox store's billing.* keys: available, dialog and one list of steps per request
  // kind (billing.start, .purchase, .details, .owned, .consume). Throws ScriptError for a list
  // with a step its kind does not know.
  BillingScript billingScript() const;

  // notifications.supported: whether the device has local notifications; true by default.
  bool notificationsSupported() const;
  // push.supported and push.notificationsAvailable: true by default.
  bool pushSupported() const;
  bool pushNotificationsAvailable() const;
  // push.registration: "succeed" or "fail", how the device's token registration ends.
  bool pushRegistrationSucceeds() const;

 private:
  explicit SandboxSettings(SettingsFile::Values values) : _values(std::move(values)) {}

  // The value at key when it is one of the choices, else the fallback (and the key is logged).
  template <typename T, std::size_t N>
  T choice(std::string_view key, const std::pair<std::string_view, T> (&choices)[N], T fallback) const;
  // A whole number of milliseconds at key, else the fallback (and the key is logged).
  double milliseconds(const std::string& key, double fallback) const;

  SettingsFile::Values _values;
};

}  // namespace pelloria::platform
