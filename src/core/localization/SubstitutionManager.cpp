#include "core/localization/SubstitutionManager.h"

#include <stdexcept>
#include <string_view>
#include <vector>

namespace pelloria {

namespace {

// A word character as patterns count it: an ASCII letter, digit or "_".
bool isWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::size_t wordRunEnd(std::string_view text, std::size_t at) {
  while (at < text.size() && isWordCharacter(text[at])) ++at;
  return at;
}

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

struct Tag {
  std::string whole;  // with its separators
  std::string name;
};

// The tags of a text, first occurrences only, found left to right without backtracking: the
// name is the longest run of word characters that the closing separator follows. Texts come
// from the strings files, so a pattern matcher's recursion on a long word is no option.
std::vector<Tag> tagsOf(std::string_view text, std::string_view separator) {
  std::vector<Tag> tags;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at + separator.size();
    std::size_t end = text.substr(at).starts_with(separator) ? wordRunEnd(text, start) : start;
    while (end > start && !text.substr(end).starts_with(separator)) --end;
    if (end == start) {
      ++at;
      continue;
    }
    const std::string whole(text.substr(at, end + separator.size() - at));
    bool seen = false;
    for (const Tag& tag : tags) seen |= tag.whole == whole;
    if (!seen) tags.push_back({whole, std::string(text.substr(start, end - start))});
    at = end + separator.size();
  }
  return tags;
}

}  // namespace

void SubstitutionManager::defineSubstitution(const std::string& tag, const std::string& value) {
  int runs = 0;
  for (std::size_t at = 0; at < tag.size(); ++at)
    if (isWordCharacter(tag[at]) && (at == 0 || !isWordCharacter(tag[at - 1]))) ++runs;
  if (runs != 1) throw std::invalid_argument(BAD_TAG + tag);
  _definitions[tag] = value;
}

std::string SubstitutionManager::process(const std::string& text) const {
  std::string result = text;
  for (const Tag& tag : tagsOf(text, _separator))
    if (const auto found = _definitions.find(tag.name); found != _definitions.end())
      replaceAll(result, tag.whole, found->second);
  return result;
}

}  // namespace pelloria
