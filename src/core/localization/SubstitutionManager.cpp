#include "core/localization/SubstitutionManager.h"

#include <regex>
#include <stdexcept>
#include <vector>

namespace pelloria {

namespace {

std::string escaped(const std::string& text) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(text, special, R"(\$&)");
}

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

void SubstitutionManager::defineSubstitution(const std::string& tag, const std::string& value) {
  static const std::regex word(R"(\w+)");
  const auto runs = std::distance(std::sregex_iterator(tag.begin(), tag.end(), word), std::sregex_iterator());
  if (runs != 1) throw std::invalid_argument(BAD_TAG + tag);
  _definitions[tag] = value;
}

std::string SubstitutionManager::process(const std::string& text) const {
  const std::regex tag(escaped(_separator) + R"((\w+))" + escaped(_separator));
  std::vector<std::pair<std::string, std::string>> matches;  // whole match, tag; first occurrences
  for (auto it = std::sregex_iterator(text.begin(), text.end(), tag); it != std::sregex_iterator(); ++it) {
    const std::string whole = (*it)[0];
    bool seen = false;
    for (const auto& [known, name] : matches) seen |= known == whole;
    if (!seen) matches.emplace_back(whole, (*it)[1]);
  }
  std::string result = text;
  for (const auto& [whole, name] : matches)
    if (const auto found = _definitions.find(name); found != _definitions.end()) replaceAll(result, whole, found->second);
  return result;
}

}  // namespace pelloria
