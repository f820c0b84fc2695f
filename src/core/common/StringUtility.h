#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pelloria {

// Text functions and number formats.
class StringUtility {
 public:
  // Bars, for text input, every character listed after the caret.
  static constexpr const char* INPUT_RESTRICT = "^~`!#$%&*()-+={}|[]:;'<,>/?\"\\-\\^";

  struct PriceText {
    std::string price;
    std::string currency;
  };

  static std::string replace(std::string_view text, std::string_view search, std::string_view replacement);
  static std::string trim(std::string_view text, std::string_view character = " ");
  static std::string trimFront(std::string_view text, std::string_view character = " ");
  static std::string trimBack(std::string_view text, std::string_view character = " ");
  // The first UTF-8 character of the text (empty for an empty text).
  static std::string stringToCharacter(std::string_view text);
  // "Hello %name%!" with name = "Bob" gives "Hello Bob!"; a name without a value stays, bare.
  static std::string replaceMacros(std::string_view text, const std::map<std::string, std::string>& macros,
                                   char delimiter = '%');
  static bool isValidEmailAddress(std::string_view text);
  // Commas between groups of three in the whole part only: 1234567.5 gives 1,234,567.5.
  static std::string addCommas(double number);
  // 3725 gives 01:02:05, 65 gives 01:05; negative durations read as 0.
  static std::string secondsToTime(double seconds);
  // Cut to two decimals; a whole value is zero-padded to minDigits and grouped by threes.
  static std::string formatScore(double value, int minDigits = -1);
  static std::string getFileExtention(std::string_view path);
  static std::optional<std::string> getAssetNameFromUrl(std::string_view url);
  // A store price: the text before the first no-break space, and the currency after it.
  static PriceText splitSpecialSymbol(std::string_view text);
  // The shortest decimal text that reads back as the same number: 12500, 0.5, -3.25.
  static std::string numberToString(double number);
};

}  // namespace pelloria
