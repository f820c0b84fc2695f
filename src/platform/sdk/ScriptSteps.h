#pragma once

#include <deque>
#include <optional>
#include <string_view>

namespace pelloria::platform {

// The text without the blanks and tabs around it.
inline std::string_view trimmedStep(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A comma-separated list of a stand-in's scripted steps, each read by parseStep (which gets it
// trimmed); nothing when any of them is not a step.
template <typename Step, typename Parse>
std::optional<std::deque<Step>> parseStepList(std::string_view text, Parse parseStep) {
  std::deque<Step> steps;
  while (true) {
    const auto comma = text.find(',');
    const std::optional<Step> step = parseStep(trimmedStep(text.substr(0, comma)));
    if (!step) return std::nullopt;
    steps.push_back(*step);
    if (comma == std::string_view::npos) return steps;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace pelloria::platform
