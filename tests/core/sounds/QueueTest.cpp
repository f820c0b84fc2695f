/*
 * Checks the order in which a sound group hands out its members, each id being the group's name, a
 * "#" and the member. The random numbers are scripted, so shuffled and random orders come out the
 * same on each run.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/common/ScriptedRandom.h"
#include "core/sounds/Queue.h"

namespace pelloria {
namespace {

std::vector<std::string> plays(Queue& queue, int count) {
  std::vector<std::string> ids;
  for (int i = 0; i < count; ++i) ids.push_back(queue.next());
  return ids;
}

TEST(SoundQueue, SequenceSortsAsNumbersAndCycles) {
  test::ScriptedRandom random{0.5};
  Queue queue("drums", {"10", "2", "1"}, "sequence", random);
  // Sorted as text, "10" would come before "2"; as numbers it comes last. The fourth play starts
  // the cycle again.
  EXPECT_EQ(plays(queue, 5), (std::vector<std::string>{"drums#1", "drums#2", "drums#10", "drums#1", "drums#2"}));
}

TEST(SoundQueue, AnyOtherBehaviourKeepsTheStoredOrder) {
  test::ScriptedRandom random{0.5};
  // The behaviour's name must match in case too: "Sequence" does not sort.
  for (const char* behaviour : {"NONE", "none", "Sequence", ""}) {
    Queue queue("g", {"b", "a", "c"}, behaviour, random);
    EXPECT_EQ(plays(queue, 4), (std::vector<std::string>{"g#b", "g#a", "g#c", "g#b"})) << behaviour;
  }
}

TEST(SoundQueue, ShufflePlaysEachMemberOncePerCycleInANewOrder) {
  // Each shuffle of three takes two draws; the second cycle's draws give another order.
  test::ScriptedRandom random{0.0, 0.0, 0.9, 0.9, 0.0};
  Queue queue("g", {"1", "2", "3"}, "shuffle", random);
  const auto first = plays(queue, 3);
  const auto second = plays(queue, 3);
  EXPECT_EQ(std::set<std::string>(first.begin(), first.end()), (std::set<std::string>{"g#1", "g#2", "g#3"}));
  EXPECT_EQ(std::set<std::string>(second.begin(), second.end()), (std::set<std::string>{"g#1", "g#2", "g#3"}));
  EXPECT_NE(first, second);
}

TEST(SoundQueue, RandomDrawsEveryTimeAndMayRepeat) {
  test::ScriptedRandom random{0.0, 0.0, 0.1, 0.1, 0.9};  // two for the shuffle at construction
  Queue queue("g", {"1", "2", "3"}, "random", random);
  const auto order = queue.order();
  // The draws 0.1, 0.1 and 0.9 times three members give 0.3, 0.3 and 2.7, so places 0, 0 and 2.
  // The places refer to the shuffled order, which is why it is read from the queue.
  EXPECT_EQ(plays(queue, 3), (std::vector<std::string>{"g#" + order[0], "g#" + order[0], "g#" + order[2]}));
}

TEST(SoundQueue, AGroupWithoutMembersGivesNothing) {
  test::ScriptedRandom random{0.5};
  Queue queue("g", {}, "random", random);
  // An empty group has no place to draw, so the id is empty.
  EXPECT_EQ(queue.next(), "");
}

}  // namespace
}  // namespace pelloria
