/*
 * Cuts, replaces and checks text, and formats numbers and times for display. Replacement, address
 * checks, extensions and prices are built on split, while addCommas and formatScore start from the
 * text numberToString gives. The functions keep no state and return strings of their own, so a
 * result does not depend on the lifetime of the views passed in.
 */
#include "core/common/StringUtility.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

namespace pelloria {

namespace {

// U+00A0 in UTF-8; split matches both bytes together as one separator.
constexpr std::string_view NO_BREAK_SPACE = "\xC2\xA0";

// The parts are views into `text` and last no longer than it does. There is always at least one
// part, and neighbouring separators give empty ones: "a..b" at "." gives "a", "" and "b". The
// separator must not be empty, because find would then match at the same place forever.
std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos;
       start = at + separator.size())
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

std::string twoDigits(long value) {
  std::string text = std::to_string(value);
  return text.size() < 2 ? "0" + text : text;
}

// Commas before every third digit from the right, never before the first.
std::string groupThousands(std::string_view digits) {
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Seven digits leave 6 at i = 1 and 3 at i = 4, so 1234567 becomes 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace

std::string StringUtility::numberToString(double number) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number < 0 ? "-Infinity" : "Infinity";
  // Large enough for any finite double in fixed form: the largest has 309 digits before the point,
  // the smallest a little over 320 after it.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed);
  std::string text(buffer, result.ptr);
  return text == "-0" ? "0" : text;
}

std::string StringUtility::replace(std::string_view text, std::string_view search, std::string_view replacement) {
  if (search.empty()) {  // between characters, not inside a character's UTF-8 bytes
    std::string result;
    for (std::string_view rest = text; !rest.empty();) {
      const std::string character = stringToCharacter(rest);
      // The rest is as long as the text only at the first character, so nothing is put in front:
      // "abc" with "-" gives "a-b-c".
      if (rest.size() < text.size()) result += replacement;
      result += character;
      rest.remove_prefix(character.size());
    }
    return result;
  }
  std::string result;
  const auto parts = split(text, search);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) result += replacement;
    result += parts[i];
  }
  return result;
}

std::string StringUtility::stringToCharacter(std::string_view text) {
  if (text.empty()) return {};
  const auto lead = static_cast<unsigned char>(text[0]);
  // The lead byte tells the length: 0xC2 starts two bytes, 0xE2 three. substr stops at the end of
  // the text, so a cut-off character comes back short but never empty, which lets the loop in
  // replace finish.
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return std::string(text.substr(0, length));
}

std::string StringUtility::trimFront(std::string_view text, std::string_view character) {
  const std::string c = stringToCharacter(character);
  // Only the first character of the argument is trimmed. An empty one must leave here, since every
  // text starts with an empty string and the loop would not end.
  if (c.empty()) return std::string(text);
  while (text.starts_with(c)) text.remove_prefix(c.size());
  return std::string(text);
}

std::string StringUtility::trimBack(std::string_view text, std::string_view character) {
  const std::string c = stringToCharacter(character);
  if (c.empty()) return std::string(text);
  while (text.ends_with(c)) text.remove_suffix(c.size());
  return std::string(text);
}

std::string StringUtility::trim(std::string_view text, std::string_view character) {
  return trimBack(trimFront(text, character), character);
}

std::string StringUtility::replaceMacros(std::string_view source, const std::map<std::string, std::string>& macros,
                                         char delimiter) {
  std::string text(source);
  std::vector<std::string> names;
  bool opening = true;
  std::size_t opened = 0;
  // The first pass removes the delimiters and collects the names between them. In "Hello %name%!"
  // the first is erased at 6, the next is then found at 10, and the 4 characters between are the
  // name. A last delimiter without a partner is erased but records no name.
  for (std::size_t at; (at = text.find(delimiter)) != std::string::npos; opening = !opening) {
    text.erase(at, 1);
    if (opening) opened = at;
    else names.push_back(text.substr(opened, at - opened));
  }
  for (const auto& name : names) {
    const auto value = macros.find(name);
    // An empty value counts as a missing one, so the bare name stays in the text.
    if (value == macros.end() || value->second.empty()) continue;
    const auto at = text.find(name);
    if (at != std::string::npos) text.replace(at, name.size(), value->second);
  }
  return text;
}

bool StringUtility::isValidEmailAddress(std::string_view text) {
  if (text.size() > 1 && text.find(' ', 1) != std::string_view::npos) return false;
  const auto parts = split(text, "@");
  if (parts.size() != 2 || parts[0].empty() || parts[1].empty()) return false;
  const auto domain = split(parts[1], ".");
  if (domain.size() < 2) return false;
  if (std::any_of(domain.begin(), domain.end(), [](std::string_view p) { return p.empty(); })) return false;
  return domain.back().size() == 2 || domain.back().size() == 3;
}

std::string StringUtility::addCommas(double number) {
  const std::string text = numberToString(number);
  std::string_view whole = text;
  std::string sign;
  // The sign is set aside because grouping counts every character it gets: "-123456" would
  // otherwise become "-,123,456".
  if (whole.starts_with('-')) {
    sign = "-";
    whole.remove_prefix(1);
  }
  const auto point = whole.find('.');
  const std::string_view fraction = point == std::string_view::npos ? "" : whole.substr(point);
  return sign + groupThousands(whole.substr(0, point)) + std::string(fraction);
}

std::string StringUtility::secondsToTime(double seconds) {
  // The 0.0 must come first: max returns its first argument when a comparison with NaN fails, so
  // NaN also reads as 0.
  const auto total = static_cast<long>(std::max(0.0, std::floor(seconds)));
  const long hours = total / 3600;
  const std::string minutesAndSeconds = twoDigits(total % 3600 / 60) + ":" + twoDigits(total % 60);
  // Hours are not wrapped into days: 360000 gives 100:00:00.
  return hours > 0 ? twoDigits(hours) + ":" + minutesAndSeconds : minutesAndSeconds;
}

std::string StringUtility::formatScore(double value, int minDigits) {
  const std::string text = numberToString(std::trunc(value * 100) / 100);
  // A value with decimals left after the cut is neither padded nor grouped: 1234.567 gives
  // 1234.56.
  if (text.find('.') != std::string::npos) return text;
  std::string digits = text;
  // The sign test comes before the cast, which would turn the default -1 into a huge width. With
  // minDigits 6, 42 becomes 000042 and then 000,042.
  if (minDigits >= 0 && static_cast<std::size_t>(minDigits) > digits.size())
    digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
  return groupThousands(digits);
}

std::string StringUtility::getFileExtention(std::string_view path) {
  const auto parts = split(path, ".");
  if (parts.size() < 2) return {};
  std::string extension(parts[1]);
  // tolower needs an unsigned char value; a plain char may be negative for bytes above 127.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

std::optional<std::string> StringUtility::getAssetNameFromUrl(std::string_view url) {
  std::string path = replace(url, "%20", " ");
  const auto slash = path.find_last_of("/\\");
  if (slash != std::string::npos) path.erase(0, slash + 1);
  // The leading run of letters, digits, "_", "-" and blanks.
  const auto end = std::find_if(path.begin(), path.end(), [](unsigned char c) {
    return !(std::isalnum(c) || c == '_' || c == '-' || std::isspace(c));
  });
  // "img/My%20Hero-2.png" gives "My Hero-2"; a path ending in a slash leaves no name and gives
  // nullopt.
  if (end == path.begin()) return std::nullopt;
  return std::string(path.begin(), end);
}

StringUtility::PriceText StringUtility::splitSpecialSymbol(std::string_view text) {
  if (text.empty()) return {};
  const auto parts = split(text, NO_BREAK_SPACE);
  // Without a no-break space the whole text is the price and the currency stays empty.
  return PriceText{std::string(parts[0]), parts.size() > 1 ? std::string(parts[1]) : std::string()};
}

}  // namespace pelloria
