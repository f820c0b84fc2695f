#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameRun.h"
#include "platform/sdk/SandboxSettings.h"

namespace pelloria {
namespace {

class AdRun : public e2e::GameRunTest {
 protected:
  void writeSandbox(const std::string& text) const {
    std::ofstream(folder / platform::SandboxSettings::FILE_NAME) << text;
  }
};

// The sandbox is read before anything starts; a script step no network knows ends the run there.
TEST_F(AdRun, AnAdScriptWithAnUnknownStepStopsTheStartNamingItsKey) {
  writeSandbox("ads.supersonic.script.rewarded = watch, dance\n");
  const auto run = runGame("--headless --frames 20");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.output.find("ads.supersonic.script.rewarded"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("beginSession"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace pelloria
