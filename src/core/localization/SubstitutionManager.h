#pragma once

#include <map>
#include <string>

namespace pelloria {

// Replaces tags written between two separators ("%name%") by their defined values. The tags
// are found once, in the text passed in; each replacement works on the text replaced so far.
class SubstitutionManager {
 public:
  static constexpr const char* BAD_TAG = "SubstitutionManager: bad tag value: ";

  explicit SubstitutionManager(std::string separator = "%") : _separator(std::move(separator)) {}

  // Throws std::invalid_argument unless the tag holds exactly one run of word characters.
  void defineSubstitution(const std::string& tag, const std::string& value);
  std::string process(const std::string& text) const;
  const std::string& replacementSeparator() const { return _separator; }
  void setReplacementSeparator(std::string separator) { _separator = std::move(separator); }
  void destroy() { _definitions.clear(); }

 private:
  std::string _separator;
  std::map<std::string, std::string, std::less<>> _definitions;
};

}  // namespace pelloria
