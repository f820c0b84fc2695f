#include "platform/sdk/AdScript.h"

#include <charconv>

namespace pelloria::platform {

namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::optional<double> milliseconds(std::string_view text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  if (text.empty() || text.size() > 9) return std::nullopt;
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end || value < 0) return std::nullopt;
  return static_cast<double>(value);
}

}  // namespace

std::optional<AdScript::Step> AdScript::parseStep(std::string_view text) {
  text = trimmed(text);
  constexpr std::string_view CLOSE = "close ";
  if (text == "watch") return Step{Word::Watch};
  if (text == "refuse") return Step{Word::Refuse};
  if (text == "fail") return Step{Word::Fail};
  if (text == "hang") return Step{Word::Hang};
  if (text == "late-credit") return Step{Word::LateCredit};
  if (text.starts_with(CLOSE))
    if (const auto at = milliseconds(trimmed(text.substr(CLOSE.size())))) return Step{Word::Close, *at};
  return std::nullopt;
}

std::optional<std::deque<AdScript::Step>> AdScript::parseSteps(std::string_view text) {
  std::deque<Step> steps;
  while (true) {
    const auto comma = text.find(',');
    const auto step = parseStep(text.substr(0, comma));
    if (!step) return std::nullopt;
    steps.push_back(*step);
    if (comma == std::string_view::npos) return steps;
    text.remove_prefix(comma + 1);
  }
}

AdScript::Step AdScript::next(const std::string& slot) {
  auto found = steps.find(slot);
  if (found == steps.end() || found->second.empty()) return {};
  const Step step = found->second.front();
  found->second.pop_front();
  return step;
}

double AdScript::durationMs(const std::string& slot) const {
  return interstitialSlots.contains(slot) ? interstitialMs : rewardedMs;
}

}  // namespace pelloria::platform
