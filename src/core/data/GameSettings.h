#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/data/SettingForms.h"
#include "platform/files/SettingsFile.h"

namespace pelloria {

// Settings read at start-up: the file shipped in the application's folder, then the user's
// own file in the data folder, whose values win. Each file holds "key = value" lines; blank
// lines and lines starting with "#" are skipped. A missing file is simply not there. Values
// may be keys or ids, so they are never logged.
class GameSettings {
 public:
  static constexpr const char* FILE_NAME = "settings.conf";
  static constexpr const char* LOG_LINE_IGNORED = "Settings line ignored";
  static constexpr const char* LOG_SETTING_IGNORED = "Setting ignored, default kept";
  static constexpr const char* LOG_FILE_IGNORED = "Settings file ignored";

  // The user's file comes from the local stores' data folder.
  static GameSettings load(const std::filesystem::path& applicationFolder);
  static GameSettings load(const std::filesystem::path& applicationFolder, const std::filesystem::path& dataFolder);

  // Adds the file's values over those read before; false when it cannot be read.
  bool read(const std::filesystem::path& file);

  std::string get(std::string_view key, std::string_view fallback) const;
  // The value when it has the form; otherwise the fallback, and the key (never the value) is
  // logged.
  std::string get(std::string_view key, std::string_view fallback, const SettingForms::Form& form) const;

 private:
  platform::SettingsFile::Values _values;
};

}  // namespace pelloria
