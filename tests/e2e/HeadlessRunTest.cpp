#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Run {
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

// Runs the game binary as a player would and keeps what it printed.
Run runGame(const std::string& arguments) {
  const std::string command = std::string(PELLORIA_BINARY_DIR) + "/pelloria " + arguments + " 2>&1";
  Run run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  for (std::size_t read; (read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) run.output.append(buffer.data(), read);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(HeadlessRun, RunsTheWholeStartUpRoadAndExitsCleanly) {
  const auto run = runGame("--headless --frames 300");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::size_t position = 0;
  for (const char* line : {"4: Log :  --- Game instance creation started ---\n",
                           "4: Log :  --- Game instance creation finished ---\n",
                           "4: Log :  --- Game is starting now ---\n"}) {
    const auto found = run.output.find(line, position);
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << run.output;
    position = found;
  }
}

TEST(HeadlessRun, CommandLine) {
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
