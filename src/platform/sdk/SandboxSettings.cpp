#include "platform/sdk/SandboxSettings.h"

#include "platform/events/PlatformLog.h"

namespace pelloria::platform {

namespace {

constexpr const char* DEFAULT_SIGN_IN_FAILURE = "The sandbox refused the sign-in";

}  // namespace

SandboxSettings SandboxSettings::load(const std::filesystem::path& dataFolder) {
  SettingsFile::Values values;
  const auto file = dataFolder / FILE_NAME;
  const SettingsFile::Outcome outcome = SettingsFile::read(file, values);
  if (!outcome.error.empty()) PlatformLog::report("Sandbox file ignored: " + outcome.error);
  for (const int number : outcome.linesWithoutKey)
    PlatformLog::report("Sandbox line ignored: " + file.string() + ":" + std::to_string(number));
  return SandboxSettings(std::move(values));
}

SandboxSettings SandboxSettings::of(SettingsFile::Values values) { return SandboxSettings(std::move(values)); }

template <typename T, std::size_t N>
T SandboxSettings::choice(std::string_view key, const std::pair<std::string_view, T> (&choices)[N], T fallback) const {
  const auto found = _values.find(key);
  if (found == _values.end()) return fallback;
  for (const auto& [text, value] : choices)
    if (found->second == text) return value;
  PlatformLog::report(LOG_VALUE_IGNORED + std::string(key));
  return fallback;
}

bool SandboxSettings::gameServiceSupported() const {
  static constexpr std::pair<std::string_view, bool> choices[] = {{"true", true}, {"false", false}};
  return choice("gameService.supported", choices, true);
}

SandboxSettings::SignIn SandboxSettings::gameServiceSignIn() const {
  static constexpr std::pair<std::string_view, SignIn> choices[] = {
      {"succeed", SignIn::Succeed}, {"fail", SignIn::Fail}, {"hang", SignIn::Hang}};
  return choice("gameService.signIn", choices, SignIn::Succeed);
}

std::string SandboxSettings::gameServiceSignInFailure() const {
  const auto found = _values.find("gameService.signInFailure");
  return found == _values.end() || found->second.empty() ? DEFAULT_SIGN_IN_FAILURE : found->second;
}

}  // namespace pelloria::platform
