/*
 * Loads key and value settings from two files into one map and answers lookups from it. Both
 * lookups return copies, so callers hold nothing that points into the map. Trouble with a file or
 * a value is logged and never stops the loading.
 */
#include "core/data/GameSettings.h"

#include "core/Logger.h"
#include "platform/files/SettingsFile.h"
#include "platform/store/SqliteLocalStoreProvider.h"

namespace pelloria {

GameSettings GameSettings::load(const std::filesystem::path& applicationFolder) {
  return load(applicationFolder, platform::SqliteLocalStoreProvider::defaultFolder());
}

GameSettings GameSettings::load(const std::filesystem::path& applicationFolder,
                                const std::filesystem::path& dataFolder) {
  GameSettings settings;
  // The order decides who wins: a key in both files ends with the value read last. Both results
  // are ignored, so with neither file present each lookup gives its fallback.
  settings.read(applicationFolder / FILE_NAME);
  settings.read(dataFolder / FILE_NAME);
  return settings;
}

bool GameSettings::read(const std::filesystem::path& file) {
  const platform::SettingsFile::Outcome outcome = platform::SettingsFile::read(file, _values);
  // A missing file is the usual case; one that is there but refused is worth a word.
  if (!outcome.error.empty()) Logger::log(LOG_FILE_IGNORED, outcome.error);
  for (const int number : outcome.linesWithoutKey) Logger::log(LOG_LINE_IGNORED, file.string(), number);
  return outcome.read;
}

std::string GameSettings::get(std::string_view key, std::string_view fallback) const {
  const auto found = _values.find(key);
  return std::string(found == _values.end() ? fallback : std::string_view(found->second));
}

std::string GameSettings::get(std::string_view key, std::string_view fallback, const SettingForms::Form& form) const {
  const auto found = _values.find(key);
  // An absent key falls back silently; only a value that is present and refused by the form is
  // logged.
  if (found == _values.end()) return std::string(fallback);
  if (form(found->second)) return found->second;
  Logger::log(LOG_SETTING_IGNORED, key);
  return std::string(fallback);
}

}  // namespace pelloria
