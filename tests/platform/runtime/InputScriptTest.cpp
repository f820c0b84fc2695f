#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "platform/runtime/InputScript.h"

namespace pelloria::platform {
namespace {

TEST(InputScript, DeliversEachStepAtItsTimeInTheFrameAfter) {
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
  };
  for (const auto& [text, line] : cases) {
    try {
      InputScript::parse(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const InputScript::Error& error) {
      EXPECT_EQ(error.line(), line) << text;
      EXPECT_EQ(std::string(error.what()).rfind("line " + std::to_string(line) + ": ", 0), 0u) << error.what();
    }
  }
}

}  // namespace
}  // namespace pelloria::platform
