#pragma once

#include <optional>
#include <string_view>

namespace pelloria::platform {

// A finite number written in plain decimal, as the command line and input scripts take them:
// digits with an optional fraction and exponent ("20", ".5", "1e2"). Signs, blanks,
// hexadecimal, "inf" and "nan" give nothing.
std::optional<double> plainDecimal(std::string_view text);

}  // namespace pelloria::platform
