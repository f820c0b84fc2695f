/*
 * Checks how simulated-ad scripts are read from text and how their steps are handed out slot by
 * slot.
 */
#include <gtest/gtest.h>

#include "platform/sdk/AdScript.h"

namespace pelloria::platform {
namespace {

using Word = AdScript::Word;

TEST(AdScript, ReadsItsWordsAndRefusesAnythingElse) {
  // Spaces around a word are trimmed and case matters; close needs a whole number that is neither
  // negative nor too large.
  const std::vector<std::pair<const char*, std::optional<AdScript::Step>>> cases = {
      {"watch", AdScript::Step{Word::Watch}},       {" refuse ", AdScript::Step{Word::Refuse}},
      {"fail", AdScript::Step{Word::Fail}},         {"hang", AdScript::Step{Word::Hang}},
      {"late-credit", AdScript::Step{Word::LateCredit}}, {"close 9000", AdScript::Step{Word::Close, 9000}},
      {"close", std::nullopt},                      {"close -5", std::nullopt},
      {"close 9s", std::nullopt},                   {"close 99999999999", std::nullopt},
      {"Watch", std::nullopt},                      {"", std::nullopt},
  };
  for (const auto& [text, step] : cases) EXPECT_EQ(AdScript::parseStep(text), step) << text;
  // One unknown word or an empty last entry refuses the whole list, not just that entry.
  EXPECT_EQ(AdScript::parseSteps("close 10500, watch")->size(), 2u);
  EXPECT_FALSE(AdScript::parseSteps("watch, blink"));
  EXPECT_FALSE(AdScript::parseSteps("watch,"));
}

TEST(AdScript, TakesEachSlotsStepsInOrderThenWatches) {
  AdScript script;
  // The list of slot a runs out after one step, and slot b never had one; both then give Watch.
  script.steps["a"] = {{Word::Fail}};
  EXPECT_EQ(script.next("a").word, Word::Fail);
  EXPECT_EQ(script.next("a").word, Word::Watch);
  EXPECT_EQ(script.next("b").word, Word::Watch);
}

}  // namespace
}  // namespace pelloria::platform
