/*
 * Turns script text into ad steps and hands them out slot by slot. A list is split by the shared
 * step parser, which calls back here for each step; taking a step then removes it from the front
 * of its slot's queue.
 */
#include "platform/sdk/AdScript.h"

#include <charconv>

#include "platform/sdk/ScriptSteps.h"

namespace pelloria::platform {

namespace {

std::optional<double> milliseconds(std::string_view text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  // At most nine characters, so the number stays below a billion and converts to double exactly.
  if (text.empty() || text.size() > 9) return std::nullopt;
  const auto [at, error] = std::from_chars(text.data(), end, value);
  // The whole text must be the number: "9000" gives 9000, while "90x" stops early and "-5" is
  // negative, so both give nothing.
  if (error != std::errc() || at != end || value < 0) return std::nullopt;
  return static_cast<double>(value);
}

}  // namespace

std::optional<AdScript::Step> AdScript::parseStep(std::string_view text) {
  text = trimmedStep(text);
  constexpr std::string_view CLOSE = "close ";
  if (text == "watch") return Step{Word::Watch};
  if (text == "refuse") return Step{Word::Refuse};
  if (text == "fail") return Step{Word::Fail};
  if (text == "hang") return Step{Word::Hang};
  if (text == "late-credit") return Step{Word::LateCredit};
  if (text.starts_with(CLOSE))
    if (const auto at = milliseconds(trimmedStep(text.substr(CLOSE.size())))) return Step{Word::Close, *at};
  return std::nullopt;
}

std::optional<std::deque<AdScript::Step>> AdScript::parseSteps(std::string_view text) {
  return parseStepList<Step>(text, parseStep);
}

AdScript::Step AdScript::next(const std::string& slot) {
  auto found = steps.find(slot);
  // A slot without a list and one with a used-up list behave alike: the default Step is Watch.
  if (found == steps.end() || found->second.empty()) return {};
  const Step step = found->second.front();
  found->second.pop_front();
  return step;
}

double AdScript::durationMs(const std::string& slot) const {
  // A slot not listed as interstitial gets the rewarded duration, even if its name is unknown.
  return interstitialSlots.contains(slot) ? interstitialMs : rewardedMs;
}

}  // namespace pelloria::platform
