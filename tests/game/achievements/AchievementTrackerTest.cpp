/*
 * Checks how a single achievement's rules are read and run, using small XML snippets instead of
 * the shipped file. run() builds a tracker from a snippet, sends triggers over the bus and returns
 * the end events the tracker dispatched, in order, as text. Most behaviour sits in one table of
 * cases; a separate test covers handlers that call each other in a circle, since it must look at
 * the trace as well.
 */
#include "AchievementsFixture.h"
// After the fixture, whose includes come first.
#include "core/Logger.h"
#include "core/TraceCapture.h"
#include "game/achievements/AchievementTracker.h"
#include "platform/xml/Xml.h"

namespace pelloria {
namespace {

using AE = AchievementEvent;

// Only the two fields the requirements below ask about are set; the rest keep their defaults.
LevelAndBoardParams zone(int number, bool hardMode) {
  LevelAndBoardParams params;
  params.zoneNum = number;
  params.isHardMode = hardMode;
  return params;
}

// One achievement of the test's own, heard on the bus; its end events are recorded as
// "type progress".
class AchievementTrackerTest : public testing::AchievementsFixture {
 protected:
  // body is the inside of the achievement element, so a snippet holds just counters and events. A
  // new tracker is built per call, so counters start from their declared values and nothing
  // carries over between cases.
  std::vector<std::string> run(const std::string& body, const std::vector<std::pair<const char*, std::any>>& triggers) {
    const auto parsed = platform::xml::parse("<Achievement id='x' name='X'>" + body + "</Achievement>");
    EXPECT_TRUE(parsed.ok()) << body;
    // The tracker is given an element of the parsed document, which stays alive in parsed until
    // run() returns.
    auto tracker = std::make_shared<AchievementTracker>(context, parsed.document->document_element());
    std::vector<std::string> ends;
    const auto heard = platform::makeListener([&ends](platform::Event& event) {
      // The event's data must be an AE::Progress: any other type makes the cast throw.
      ends.push_back(event.type() + " " + std::to_string(std::any_cast<const AE::Progress&>(event.data()).progress));
    });
    // The listener goes on the tracker for the three end events, while the triggers below travel
    // over the bus. Handlers calling one another therefore do not show up in ends.
    for (const char* type : {AE::ON_ACHIEVEMENT_COMPLETE, AE::ON_ACHIEVEMENT_PERCENT, AE::ON_ACHIEVEMENT_STEP})
      tracker->addEventListener(type, heard);
    for (const auto& [type, data] : triggers) send(type, data);
    // Ends the tracker before its listener and the list that listener writes to go out of scope.
    tracker->destroy();
    return ends;
  }
};

TEST_F(AchievementTrackerTest, RulesOnTriggers) {
  // Serves the cases that read color and size from a trigger's data; it meets both size>=4 and
  // color==green.
  const std::any mama = AE::MamaMatch{7, "green", 4};
  const std::any zone3 = zone(3, false);
  // An empty ends means the trigger was heard but no end event may follow.
  struct Case {
    const char* name;
    std::string body;
    std::vector<std::pair<const char*, std::any>> triggers;
    std::vector<std::string> ends;
  };
  // Some results traced. A trailing comma makes an empty last requirement, which fails. Spaces
  // around == become part of the two sides, so nothing matches. c=2.7 is sent as 2, while z, at 0,
  // and nope, no counter at all, both give 0. A trigger's field cannot be used as progress either:
  // onAchievementStep(size) sends 0 although size passed the requirement. -7 %= 3 leaves -1, the
  // sign of the left side. Comparing color pink with 0, or x with nothing, fails for want of a
  // number.
  const Case cases[] = {
      {"numbers, then texts", "<event name='onBoardUpdate' requirements='zoneNum==3,isHardMode==false' effect='onAchievementStep(1)'/>"
                              "<event name='onStartLevel' requirements='zoneNum==3,isHardMode==true' effect='onAchievementStep(1)'/>",
       {{AE::ON_BOARD_UPDATE, zone3}, {AE::ON_START_LEVEL, zone3}}, {"onAchievementStep 1"}},
      {"a trailing comma never passes", "<event name='onBoardUpdate' requirements='zoneNum==3,' effect='onAchievementStep(1)'/>",
       {{AE::ON_BOARD_UPDATE, zone3}}, {}},
      {"nothing is trimmed", "<event name='onBoardUpdate' requirements='zoneNum == 3' effect='onAchievementStep(1)'/>",
       {{AE::ON_BOARD_UPDATE, zone3}}, {}},
      {"a counter feeds its step", "<counter name='n' value='0'/><event name='onUndo' effect='n+=1,onAchievementStep(n)'/>",
       {{AE::ON_UNDO, {}}, {AE::ON_UNDO, {}}}, {"onAchievementStep 1", "onAchievementStep 2"}},
      {"a field is no counter", "<event name='onMamaMatchMade' effect='levelNum+=1,onAchievementStep(levelNum)'/>",
       {{AE::ON_MAMA_MATCH_MADE, mama}}, {"onAchievementStep 0"}},
      {"progress: counter cut, else literal, 0 sent",
       "<counter name='c' value='0'/><counter name='z' value='0'/>"
       "<event name='onUndo' effect='c=2.7,onAchievementStep(c),onAchievementStep(z),onAchievementStep(nope),"
       "onAchievementComplete(),onAchievementPercent(3)'/>",
       {{AE::ON_UNDO, {}}},
       {"onAchievementStep 2", "onAchievementStep 0", "onAchievementStep 0", "onAchievementComplete 0",
        "onAchievementPercent 3"}},
      {"a call runs with the trigger's data", "<event name='onMamaMatchMade' effect='big(5)'/>"
                                              "<event name='big' requirements='size>=4,color==green' effect='onAchievementStep(size)'/>",
       {{AE::ON_MAMA_MATCH_MADE, mama}}, {"onAchievementStep 0"}},
      {"the second handler of a name wins", "<event name='onUndo' effect='onAchievementStep(1)'/>"
                                            "<event name='onUndo' effect='onAchievementStep(2)'/>",
       {{AE::ON_UNDO, {}}}, {"onAchievementStep 2"}},
      {"%= keeps the counter's sign", "<counter name='c' value='-7'/><event name='onUndo' effect='c%=3,onAchievementStep(c)'/>",
       {{AE::ON_UNDO, {}}}, {"onAchievementStep -1"}},
      {">= is one operator", "<counter name='c' value='2'/><event name='onUndo' requirements='c>=2' effect='onAchievementComplete'/>",
       {{AE::ON_UNDO, {}}}, {"onAchievementComplete 0"}},
      {"a not-a-number side fails", "<event name='onAnyMergeMade' requirements='color>0' effect='onAchievementComplete'/>"
                                    "<event name='onGroovy' requirements='x&lt;' effect='onAchievementComplete'/>",
       {{AE::ON_ANY_MERGE_MADE, AE::Merge{"pink"}}, {AE::ON_GROOVY, {}}}, {}},
      {"an unnamed trigger changes nothing", "<counter name='c' value='1'/><event name='onUndo' effect='onAchievementStep(c)'/>",
       {{AE::ON_GROOVY, {}}}, {}},
  };
  for (const Case& c : cases) {
    // Puts the case's name into a failure message, as the loop gives the same line for every case.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run(c.body, c.triggers), c.ends);
  }
}

// onUndo calls a, a calls b, and b calls a again. That last call is dropped and the rest of a
// still runs, so the step is sent with n at 1, then at 2 after the second trigger. Cutting the
// whole chain instead would lose both steps.
TEST_F(AchievementTrackerTest, ACycleIsCutAndLoggedOnce) {
  testing::TraceCapture trace;
  const auto ends = run("<counter name='n' value='0'/><event name='onUndo' effect='n+=1,a'/>"
                        "<event name='a' effect='b,onAchievementStep(n)'/><event name='b' effect='a'/>",
                        {{AE::ON_UNDO, {}}, {AE::ON_UNDO, {}}});
  EXPECT_EQ(ends, (std::vector<std::string>{"onAchievementStep 1", "onAchievementStep 2"}));
  // The circle is met on both triggers, yet the trace may name it only once. Lines are searched
  // for the cycle text because other messages may stand beside it.
  const auto logged = std::count_if(trace.lines.begin(), trace.lines.end(), [](const std::string& line) {
    return line.find(AchievementTracker::LOG_CYCLE) != std::string::npos;
  });
  EXPECT_EQ(logged, 1);
}

}  // namespace
}  // namespace pelloria
