/*
 * Reads a settings file whole and adds its "key = value" lines to a map the caller owns. Only a
 * successful read reaches the loop, which cuts the text at line feeds, hands each line to readLine
 * and records the numbers of those it rejects. Keys already in the map stay unless the file sets
 * them too.
 */
#include "platform/files/SettingsFile.h"

#include <string_view>

#include "platform/files/ApplicationFiles.h"

namespace pelloria::platform {

namespace {

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// False for a line that holds something but no key.
bool readLine(std::string_view line, SettingsFile::Values& values) {
  line = trimmed(line);
  if (line.empty() || line.front() == '#') return true;
  const auto equals = line.find('=');
  const std::string_view key = equals == std::string_view::npos ? std::string_view() : trimmed(line.substr(0, equals));
  if (key.empty()) return false;
  // A repeated key overwrites, so the last line wins; "a=" stores an empty value.
  values.insert_or_assign(std::string(key), std::string(trimmed(line.substr(equals + 1))));
  return true;
}

}  // namespace

SettingsFile::Outcome SettingsFile::read(const std::filesystem::path& file, Values& values) {
  Outcome outcome;
  const FileResult read = ApplicationFiles(file.parent_path().string()).read(file.filename().string());
  if (!read.ok()) {
    std::error_code ignored;
    // symlink_status looks at the link itself, so a link to nothing counts as present and its
    // error is reported.
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ignored))) outcome.error = read.error;
    return outcome;
  }
  outcome.read = true;
  const std::string text = read.text();
  std::string_view rest = text;
  for (int number = 1; !rest.empty(); ++number) {
    const auto end = rest.find('\n');
    if (!readLine(rest.substr(0, end), values)) outcome.linesWithoutKey.push_back(number);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return outcome;
}

}  // namespace pelloria::platform
