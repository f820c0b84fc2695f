/*
 * Checks how timed input scripts are read and replayed as runtime events. Text goes through
 * parse(), which gives steps or throws an error that carries a line number; schedule() then hands
 * the steps to a runtime, whose clock has to be advanced before listeners hear them. The replay
 * test turns events into strings to compare order, time and data at once. The other tests look at
 * accepted number forms and at the wording of refusals.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/events/EventDispatcher.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "platform/runtime/InputScript.h"

namespace pelloria::platform {
namespace {

TEST(InputScript, DeliversEachStepAtItsTimeInTheFrameAfter) {
  // The back step stands last in the text but is due at 250, so it must come out between the tap
  // and the drag. Each time lies exactly on a frame, 100 ms being 6/60 s, and is still delivered
  // one frame later, at 116.
  const auto script = InputScript::parse(
      "# a tap, a drag and the back key\n"
      "\n"
      "  100 tap 240 600\n"
      "300 down 10.5 20\n"
      "350 move 30 20\n"
      "400 up 30 20\n"
      "250 back\n");
  HeadlessRuntime runtime;
  std::vector<std::string> seen;
  const auto record = makeListener([&](Event& event) {
    std::string line = std::to_string(static_cast<int>(runtime.now())) + " " + event.type();
    if (const auto* touch = std::any_cast<RawTouch>(&event.data()))
      line += " " + std::to_string(static_cast<int>(touch->phase)) + " " + std::to_string(touch->x) + "," +
              std::to_string(touch->y);
    seen.push_back(line);
  });
  for (const char* type : {IRuntime::TOUCH, IRuntime::KEY_DOWN, IRuntime::KEY_UP})
    runtime.events().addEventListener(type, record);
  script.schedule(runtime);
  runtime.advance(500);
  // Frames fall every 1/60 s; a step is input of the first frame after its time.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "116 touch 0 240.000000,600.000000", "116 touch 2 240.000000,600.000000", "266 keyDown",
                      "266 keyUp", "316 touch 0 10.500000,20.000000", "366 touch 1 30.000000,20.000000",
                      "416 touch 2 30.000000,20.000000"}));
}

TEST(InputScript, AMalformedLineIsRefusedWithItsNumber) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"100 tap 1 2\nfly 1 2", 2},   {"100 jump 1 2", 1},       {"-5 back", 1},
      {"100 tap 1", 1},              {"100 tap 1 2 3", 1},      {"100 back now", 1},
      {"\n\n100 down x 2", 3},       {"100ms tap 1 2", 1},      {"100 tap nan 2", 1},
      {"100", 1},                    {"# fine\n100 move 1 inf", 2},
      // Times in plain decimal only; coordinates finite as the touch's float keeps them.
      {"0x10 back", 1},              {"+5 back", 1},            {"inf back", 1},
      {"1e999 back", 1},             {"114000 down 342 3e62", 1}, {"100 tap -1e39 2", 1},
  };
  for (const auto& [text, line] : cases) {
    try {
      InputScript::parse(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const InputScript::Error& error) {
      EXPECT_EQ(error.line(), line) << text;
      // rfind with start 0 can match only at the beginning, so this asks that the message starts
      // with the line number.
      EXPECT_EQ(std::string(error.what()).rfind("line " + std::to_string(line) + ": ", 0), 0u) << error.what();
    }
  }
}

TEST(InputScript, TakesTheNumberFormsTheFlagsTake) {
  const auto script = InputScript::parse("1e2 tap -3.5 .5\n.5 back\n");
  // A tap makes two steps, down and up, so the back step is at index 2; it keeps its place in the
  // text though its time is earlier.
  ASSERT_EQ(script.steps().size(), 3u);
  EXPECT_EQ(script.steps()[0].ms, 100);
  EXPECT_EQ(script.steps()[0].touch.x, -3.5f);
  EXPECT_EQ(script.steps()[2].ms, 0.5);
}

TEST(InputScript, ARefusedLineIsQuotedShortWithItsControlCharactersEscaped) {
  try {
    InputScript::parse("100 tap \x1b[2J" + std::string(200, 'z'));
    ADD_FAILURE() << "accepted";
  } catch (const InputScript::Error& error) {
    EXPECT_EQ(std::string(error.what()).substr(0, 40), "line 1: cannot read '100 tap \\x1B[2Jzzzz");
    EXPECT_NE(std::string(error.what()).find("zzz...' (expected"), std::string::npos) << error.what();
    // The refused line is 212 characters long, so a message quoting it whole would fail here.
    EXPECT_LT(std::string(error.what()).size(), 200u) << error.what();
  }
}

TEST(InputScript, AFileThatIsNoScriptIsRefusedNamingIt) {
  const testing::TempFolder folder;
  const auto large = (folder.path() / "large.input").string();
  // One byte over the limit, all of it blank lines, so size is the sole ground for refusal. The
  // temporary stream closes at the end of the statement, so the file is complete before read()
  // opens it.
  std::ofstream(large) << std::string(InputScript::MAX_BYTES + 1, '\n');
  const std::vector<std::pair<std::string, std::string>> cases = {
      {folder.path().string(), "is a folder"},
      {"/dev/zero", "is larger than 1048576 bytes"},
      {large, "is larger than 1048576 bytes"},
      {(folder.path() / "none.input").string(), "cannot be read"},
  };
  for (const auto& [path, says] : cases) {
    try {
      InputScript::read(path);
      ADD_FAILURE() << "accepted: " << path;
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find("'" + path + "' " + says), std::string::npos) << error.what();
    }
  }
  const auto fine = (folder.path() / "fine.input").string();
  std::ofstream(fine) << "100 back\n";
  EXPECT_EQ(InputScript::read(fine).steps().size(), 1u);
}

}  // namespace
}  // namespace pelloria::platform
