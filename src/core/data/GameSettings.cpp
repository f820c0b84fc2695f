#include "core/data/GameSettings.h"

#include "core/Logger.h"
#include "platform/files/ApplicationFiles.h"
#include "platform/store/SqliteLocalStoreProvider.h"

namespace pelloria {

namespace {

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

GameSettings GameSettings::load(const std::filesystem::path& applicationFolder) {
  return load(applicationFolder, platform::SqliteLocalStoreProvider::defaultFolder());
}

GameSettings GameSettings::load(const std::filesystem::path& applicationFolder,
                                const std::filesystem::path& dataFolder) {
  GameSettings settings;
  settings.read(applicationFolder / FILE_NAME);
  settings.read(dataFolder / FILE_NAME);
  return settings;
}

bool GameSettings::read(const std::filesystem::path& file) {
  const platform::FileResult read =
      platform::ApplicationFiles(file.parent_path().string()).read(file.filename().string());
  if (!read.ok()) {
    // A missing file is the usual case; one that is there but refused (too large, not a regular
    // file) is worth a word.
    std::error_code ignored;
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ignored))) Logger::log(LOG_FILE_IGNORED, read.error);
    return false;
  }
  const std::string text = read.text();
  std::string_view rest = text;
  for (int number = 1; !rest.empty(); ++number) {
    const auto end = rest.find('\n');
    readLine(rest.substr(0, end), file, number);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return true;
}

void GameSettings::readLine(std::string_view line, const std::filesystem::path& file, int number) {
  line = trimmed(line);
  if (line.empty() || line.front() == '#') return;
  // Split at the first "=": Base64 values end with "=" themselves.
  const auto equals = line.find('=');
  const std::string_view key = equals == std::string_view::npos ? std::string_view() : trimmed(line.substr(0, equals));
  if (key.empty()) {
    Logger::log(LOG_LINE_IGNORED, file.string(), number);
    return;
  }
  _values.insert_or_assign(std::string(key), std::string(trimmed(line.substr(equals + 1))));
}

std::string GameSettings::get(std::string_view key, std::string_view fallback) const {
  const auto found = _values.find(key);
  return std::string(found == _values.end() ? fallback : std::string_view(found->second));
}

std::string GameSettings::get(std::string_view key, std::string_view fallback, const SettingForms::Form& form) const {
  const auto found = _values.find(key);
  if (found == _values.end()) return std::string(fallback);
  if (form(found->second)) return found->second;
  Logger::log(LOG_SETTING_IGNORED, key);
  return std::string(fallback);
}

}  // namespace pelloria
