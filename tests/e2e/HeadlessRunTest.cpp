#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameRun.h"

namespace {

using HeadlessRun = pelloria::e2e::GameRunTest;

TEST_F(HeadlessRun, RunsTheWholeStartUpRoadAndExitsCleanly) {
  const auto run = runGame("--headless --frames 300");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::size_t position = 0;
  for (const char* line : {"4: Log :  --- Audio device: driver dummy, rate 44100, channels 2, 32 mixer channels\n",
                           "4: Log :  --- Preloader action execution. Sound Manager initialization started\n",
                           "4: Log :  --- Sound Manager: 31 sounds decoded\n",
                           "4: Log :  --- Preloader action execution. Sound Manager initialization completed\n",
                           "4: Log :  --- Game instance creation started ---\n",
                           "4: Log :  --- Game instance creation finished ---\n",
                           "4: Log :  --- Game is starting now ---\n"}) {
    const auto found = run.output.find(line, position);
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << run.output;
    position = found;
  }
  EXPECT_FALSE(std::filesystem::is_empty(folder)) << "the stores are kept in the given data folder";
}

TEST_F(HeadlessRun, CommandLine) {
  const auto version = runGame("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.output, "v1.8.0.0\n");
  for (const char* bad : {"--frames", "--frames -3", "--window 480", "--window 0x762", "--bogus"}) {
    const auto run = runGame(bad);
    EXPECT_EQ(run.exitCode, 2) << bad;
    EXPECT_NE(run.output.find("usage: pelloria"), std::string::npos) << bad;
  }
}

}  // namespace
