// Any text as a settings file, and as each setting's value: reading must never crash, and a
// value that passes a form must have that form's shape, whatever the checks' own code says.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "constants/AnalyticsProperties.h"
#include "constants/GameProperties.h"
#include "core/DebugTrace.h"
#include "core/data/GameSettings.h"
#include "core/data/SettingForms.h"
#include "platform/net/WebAddress.h"

namespace {

using pelloria::SettingForms;

void require(bool condition) {
  if (!condition) std::abort();
}

// Looks for each listed character by itself, not for the list as a sequence; an empty value
// passes.
bool hasNone(std::string_view value, std::string_view characters) {
  return value.find_first_of(characters) == std::string_view::npos;
}

// The checks run one way: a value that a form refuses is not looked at further, and one value may
// pass several forms.
void checkForms(std::string_view value) {
  if (SettingForms::isHost(value)) {
    require(value.size() <= pelloria::platform::WebAddress::MAX_HOST_NAME + 6);
    // front() is undefined on an empty view, so this relies on isHost refusing empty text.
    require(hasNone(value, "/@?# \\\"'<>") && value.front() != '-' && value.front() != '.');
  }
  if (SettingForms::isSecureAddress(value)) {
    require(value.starts_with("https://") && value.size() <= pelloria::platform::WebAddress::MAX_ADDRESS);
    require(hasNone(value, " \t\r\n\"<>\\"));
  }
  if (SettingForms::addressWithPath("http", "/v2/manifest")(value)) {
    require(value.starts_with("http://") && value.ends_with("/v2/manifest"));
    require(hasNone(value.substr(7, value.size() - 7 - 12), "/@?#"));
  }
  if (SettingForms::isUuid(value)) require(value.size() == 36);
  if (SettingForms::isPublicKey(value)) require(value.size() == 392 && hasNone(value, " \n"));
}

std::string settingsFile() {
  char name[] = "/tmp/pelloria-settings-fuzz-XXXXXX";
  // mkstemp fills in the X's and creates the file, so fuzzers running side by side do not share
  // one. Only the name is needed later.
  const int descriptor = mkstemp(name);
  if (descriptor >= 0) close(descriptor);
  return name;
}

}  // namespace

// The developer trace would only slow the runs down.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pelloria::DebugTrace::setSink([](const std::string&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string file = settingsFile();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  checkForms(input);

  // "wb" empties the file, so nothing of a longer earlier input remains; closing it flushes the
  // bytes before read opens it.
  if (FILE* out = std::fopen(file.c_str(), "wb")) {
    std::fwrite(data, 1, size, out);
    std::fclose(out);
  }
  pelloria::GameSettings settings;
  settings.read(file);
  pelloria::AnalyticsProperties::configure(settings);
  pelloria::GameProperties::configure(settings);
  // Each value goes through all the forms, whichever one its key calls for.
  for (const char* key : {"analytics.serverHost", "ads.mediabrix.manifestUrl", "store.pelloriaLink", "billing.publicKey"})
    checkForms(settings.get(key, ""));
  return 0;
}
