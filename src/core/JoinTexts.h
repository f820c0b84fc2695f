#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

// The texts one after another with the separator between them (the traces and the module
// errors list names this way).
inline std::string joinTexts(const std::vector<std::string>& texts, std::string_view separator) {
  std::string joined;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) joined += separator;
    joined += texts[i];
  }
  return joined;
}

}  // namespace pelloria
