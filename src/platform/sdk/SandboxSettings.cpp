/*
 * Turns the text values of the sandbox file into typed settings for the simulated services. load
 * reads the file once, and the getters parse their value each time they are asked. A missing key
 * quietly gives the default, while a malformed simple value is logged and then gives the default
 * too. Ad and billing scripts are stricter: one that can't be parsed throws ScriptError.
 */
#include "platform/sdk/SandboxSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/events/PlatformLog.h"
#include "platform/runtime/DecimalText.h"
#include "platform/sdk/DeviceInfo.h"

namespace pelloria::platform {

namespace {

constexpr const char* DEFAULT_SIGN_IN_FAILURE = "The sandbox refused the sign-in";
constexpr std::pair<std::string_view, bool> SWITCH[] = {{"true", true}, {"false", false}};

}  // namespace

SandboxSettings SandboxSettings::load(const std::filesystem::path& dataFolder) {
  SettingsFile::Values values;
  const auto file = dataFolder / FILE_NAME;
  const SettingsFile::Outcome outcome = SettingsFile::read(file, values);
  // Problems with the file are logged rather than thrown, and the settings are still built from
  // whatever values were read.
  if (!outcome.error.empty()) PlatformLog::report("Sandbox file ignored: " + outcome.error);
  for (const int number : outcome.linesWithoutKey)
    PlatformLog::report("Sandbox line ignored: " + file.string() + ":" + std::to_string(number));
  return SandboxSettings(std::move(values));
}

SandboxSettings SandboxSettings::of(SettingsFile::Values values) { return SandboxSettings(std::move(values)); }

// The match is exact, so "True" is not "true". An unlisted text is logged by its key alone and
// gives the fallback.
template <typename T, std::size_t N>
T SandboxSettings::choice(std::string_view key, const std::pair<std::string_view, T> (&choices)[N], T fallback) const {
  const auto found = _values.find(key);
  if (found == _values.end()) return fallback;
  for (const auto& [text, value] : choices)
    if (found->second == text) return value;
  PlatformLog::report(LOG_VALUE_IGNORED + std::string(key));
  return fallback;
}

double SandboxSettings::milliseconds(const std::string& key, double fallback) const {
  const auto found = _values.find(key);
  if (found == _values.end()) return fallback;
  const auto value = plainDecimal(found->second);
  // Only whole numbers pass: 250 is taken, while 250.5 is logged and gives the fallback.
  if (value && *value == std::floor(*value)) return *value;
  PlatformLog::report(LOG_VALUE_IGNORED + key);
  return fallback;
}

bool SandboxSettings::gameServiceSupported() const { return choice("gameService.supported", SWITCH, true); }

SandboxSettings::SignIn SandboxSettings::gameServiceSignIn() const {
  static constexpr std::pair<std::string_view, SignIn> choices[] = {
      {"succeed", SignIn::Succeed}, {"fail", SignIn::Fail}, {"hang", SignIn::Hang}};
  return choice("gameService.signIn", choices, SignIn::Succeed);
}

std::string SandboxSettings::gameServiceSignInFailure() const {
  const auto found = _values.find("gameService.signInFailure");
  return found == _values.end() || found->second.empty() ? DEFAULT_SIGN_IN_FAILURE : found->second;
}

std::pair<std::string, std::string> SandboxSettings::deviceOs() const {
  const auto found = _values.find("device.os");
  if (found == _values.end() || found->second.empty()) return {DeviceInfo::DEFAULT_OS_NAME, DeviceInfo::DEFAULT_OS_VERSION};
  const std::string& text = found->second;
  // Splits at the first run of blanks: "Linux 6.1" has its blank at 5 and its version from 6.
  // Without a blank both searches give npos, and min brings it down to the text's size, so the
  // version is empty instead of substr throwing.
  const auto blank = std::min(text.find(' '), text.size());
  const auto version = std::min(text.find_first_not_of(' ', blank), text.size());
  return {text.substr(0, blank), text.substr(version)};
}

// The script passed in supplies the defaults, and only the keys present in the file change it.
AdScript SandboxSettings::adScript(std::string_view network, AdScript script) const {
  const std::string prefix = "ads." + std::string(network) + ".";
  script.available = choice(prefix + "available", SWITCH, script.available);
  script.fillDelayMs = milliseconds(prefix + "fillDelayMs", script.fillDelayMs);
  script.rewardedMs = milliseconds(prefix + "rewardedMs", script.rewardedMs);
  script.interstitialMs = milliseconds(prefix + "interstitialMs", script.interstitialMs);
  const std::string slots = prefix + "script.";
  // The map is sorted, so keys with this prefix stand together: start at the first and stop at the
  // first without it. The rest of the key names the slot, so "ads.x.script.lobby" sets the steps
  // of "lobby".
  for (auto at = _values.lower_bound(slots); at != _values.end() && at->first.starts_with(slots); ++at) {
    auto steps = AdScript::parseSteps(at->second);
    if (!steps) throw ScriptError(std::string(FILE_NAME) + ": " + at->first + " is not an ad script");
    script.steps[at->first.substr(slots.size())] = std::move(*steps);
  }
  return script;
}

bool SandboxSettings::notificationsSupported() const { return choice("notifications.supported", SWITCH, true); }

bool SandboxSettings::pushSupported() const { return choice("push.supported", SWITCH, true); }

bool SandboxSettings::pushNotificationsAvailable() const { return choice("push.notificationsAvailable", SWITCH, true); }

bool SandboxSettings::pushRegistrationSucceeds() const {
  // This key has its own words, so "true" or "false" here is logged as ignored and counts as
  // success.
  static constexpr std::pair<std::string_view, bool> choices[] = {{"succeed", true}, {"fail", false}};
  return choice("push.registration", choices, true);
}

std::optional<std::uint64_t> SandboxSettings::randomSeed() const {
  const auto found = _values.find("random.seed");
  if (found == _values.end()) return std::nullopt;
  const std::string& text = found->second;
  std::uint64_t seed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  // The whole text must be one unsigned number. "42" gives 42; "42x" stops before the x, "-1" does
  // not parse and a number beyond 64 bits sets an error, so these are logged and give no seed.
  if (!text.empty() && error == std::errc() && end == text.data() + text.size()) return seed;
  PlatformLog::report(LOG_VALUE_IGNORED + found->first);
  return std::nullopt;
}

BillingScript SandboxSettings::billingScript() const {
  BillingScript script;
  script.available = choice("billing.available", SWITCH, true);
  // Set only when the key is present, so that without it the script keeps its own initial value. A
  // malformed value counts as false.
  if (_values.contains("billing.dialog")) script.dialog = choice("billing.dialog", SWITCH, false);
  for (const BillingScript::Request request : BillingScript::REQUESTS) {
    const std::string key = "billing." + std::string(BillingScript::name(request));
    const auto found = _values.find(key);
    // A request without a key keeps the steps the script began with.
    if (found == _values.end()) continue;
    auto steps = BillingScript::parseSteps(request, found->second);
    if (!steps) throw ScriptError(std::string(FILE_NAME) + ": " + key + " is not a billing script");
    script.steps[request] = std::move(*steps);
  }
  return script;
}

}  // namespace pelloria::platform
