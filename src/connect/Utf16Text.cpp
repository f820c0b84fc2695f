/*
 * Measures and cuts UTF-8 text in UTF-16 units, walking it one sequence at a time.
 */
#include "connect/Utf16Text.h"

#include "platform/json/Utf8.h"

namespace pelloria {
namespace {

// A malformed byte has sequence length 0 and counts as one unit, as do sequences of one to three
// bytes.
std::size_t unitsOf(std::size_t sequence) { return sequence == 4 ? 2 : 1; }

}  // namespace

std::size_t Utf16Text::length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t sequence = platform::Utf8::sequenceLength(text, i);
    units += unitsOf(sequence);
    // Steps over a malformed byte, as adding 0 would loop forever.
    i += sequence == 0 ? 1 : sequence;
  }
  return units;
}

std::string Utf16Text::prefix(std::string_view text, std::size_t limit) {
  std::size_t units = 0, end = 0;
  while (end < text.size()) {
    const std::size_t sequence = platform::Utf8::sequenceLength(text, end);
    // With limit 2, "a" and then a four-byte character gives "a", since 1 + 2 exceeds 2.
    if (units + unitsOf(sequence) > limit) break;
    units += unitsOf(sequence);
    end += sequence == 0 ? 1 : sequence;
  }
  return std::string(text.substr(0, end));
}

}  // namespace pelloria
