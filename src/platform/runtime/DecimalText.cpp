#include "platform/runtime/DecimalText.h"

#include <charconv>
#include <cmath>

namespace pelloria::platform {

std::optional<double> plainDecimal(std::string_view text) {
  const bool leadsWell = !text.empty() && ((text[0] >= '0' && text[0] <= '9') || text[0] == '.');
  double value = 0;
  const char* end = text.data() + text.size();
  if (!leadsWell) return std::nullopt;
  const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
  // Out of range ("1e999") leaves the value alone and says so only in the error.
  if (stop != end || error != std::errc{} || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace pelloria::platform
