#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pelloria {

// UTF-8 text measured in UTF-16 units, as the analytics server counts lengths. A character
// outside the basic plane is two units; each byte that is not well-formed UTF-8 is one
// replacement character.
class Utf16Text {
 public:
  static std::size_t length(std::string_view text);
  // The longest start of the text within the limit, cut between characters.
  static std::string prefix(std::string_view text, std::size_t limit);
};

}  // namespace pelloria
