/*
 * Starts the built game binary as a separate process and judges it by its exit code and by what it
 * prints. Every test has a fresh data folder, and runs within one test share it, so one run can
 * show what an earlier one left behind. Covered are the order of the start-up, the command line's
 * accepted and refused values, scripted input files and the choice of a level.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameRun.h"

namespace {

using HeadlessRun = pelloria::e2e::GameRunTest;

TEST_F(HeadlessRun, RunsTheWholeStartUpRoadAndExitsCleanly) {
  const auto run = runGame("--headless --frames 300");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::size_t position = 0;
  // The preloader's stages and the sounds' arrival keep this order, whatever runs beside them.
  for (const char* line : {"4: Log :  --- Preloader: shared asset list,loaded\n",
                           "4: Log :  --- Preloader: shared assets,loaded\n",
                           "4: Log :  --- Preloader: platform asset list,loaded\n",
                           "4: Log :  --- Preloader: platform assets,loaded\n",
                           "4: Log :  --- Preloader action execution. Sound Manager initialization started\n",
                           "4: Log :  --- Sound Manager: 31 sounds decoded\n",
                           "4: Log :  --- Preloader action execution. Sound Manager initialization completed\n",
                           "4: Log :  --- Preloader: complete in ms,",
                           "4: Log :  --- Game instance creation started ---\n",
                           "4: Log :  --- Game instance creation finished ---\n",
                           "4: Log :  --- Game is starting now ---\n"}) {
    // Each search begins where the last line was found, so a line that stands only further up in
    // the output counts as missing.
    const auto found = run.output.find(line, position);
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << run.output;
    position = found;
  }
  // A missing device line fails here as well, since npos is greater than any position. The text on
  // the right is known to be there from the loop above.
  EXPECT_LT(run.output.find("4: Log :  --- Audio device: driver dummy, rate 44100, channels 2, 32 mixer channels\n"),
            run.output.find("Sound Manager initialization started"));
  EXPECT_FALSE(std::filesystem::is_empty(folder)) << "the stores are kept in the given data folder";
}

// One command line with the exit code and the text expected from it.
struct CommandLineCase {
  const char* arguments;
  int exitCode;      // ACCEPTED: any but a bad command line's (a short run may end before the start-up)
  const char* says;  // a part of what the run prints
};

// A mark for the table, not a code to compare with. For these rows any code but 2 will do, and the
// printed text shows that the game got under way.
constexpr int ACCEPTED = -1;

// Every refusal names its flag and exits 2 before anything runs; an accepted value runs the game.
TEST_F(HeadlessRun, CommandLine) {
  // Many refused numbers are forms that a lenient parser would take: a plus sign, hexadecimal, a
  // leading blank, inf, nan, or a value too large for its type. The quotes are for the shell, so
  // '' arrives as an empty argument and ' 5' keeps its blank. Limits are tried one step outside,
  // 16385 against 16384 and 151 against 150. /dev/zero never ends, so that run comes back only if
  // reading stops at the size limit.
  const std::vector<CommandLineCase> cases = {
      {"--version", 0, "v1.8.0.0\n"},
      {"--help", 0, "usage: pelloria"},
      {"--headless --frames 300", 0, "Game is starting now"},
      {"--headless --frames 300 --window 320x480", 0, "Game is starting now"},
      {"--headless --seconds 20", 0, "Game is starting now"},
      {"--headless --seconds 1e1", 0, "Game is starting now"},
      {"--headless --seconds .5", ACCEPTED, "Start initialization of"},
      {"--headless --frames 1", ACCEPTED, "Start initialization of"},
      {"--frames", 2, "--frames needs a value"},
      {"--frames ''", 2, "--frames needs a whole number from 1 up"},
      {"--frames 0", 2, "--frames needs a whole number from 1 up"},
      {"--frames -3", 2, "--frames needs a whole number from 1 up"},
      {"--frames +3", 2, "--frames needs a whole number from 1 up"},
      {"--frames 0.5", 2, "--frames needs a whole number from 1 up"},
      {"--frames inf", 2, "--frames needs a whole number from 1 up"},
      {"--frames 1e19", 2, "--frames needs a whole number from 1 up"},
      {"--frames 99999999999999999999", 2, "--frames needs a whole number from 1 up"},
      {"--frames 0x10", 2, "--frames needs a whole number from 1 up"},
      {"--frames ' 5'", 2, "--frames needs a whole number from 1 up"},
      {"--seconds ''", 2, "--seconds needs a finite number above 0"},
      {"--seconds 0", 2, "--seconds needs a finite number above 0"},
      {"--seconds -1", 2, "--seconds needs a finite number above 0"},
      {"--seconds inf", 2, "--seconds needs a finite number above 0"},
      {"--seconds nan", 2, "--seconds needs a finite number above 0"},
      {"--seconds 1e999", 2, "--seconds needs a finite number above 0"},
      {"--seconds 0x1p3", 2, "--seconds needs a finite number above 0"},
      {"--seconds ' 2'", 2, "--seconds needs a finite number above 0"},
      {"--data-dir ''", 2, "--data-dir needs a folder"},
      {"--window 480", 2, "--window needs WxH"},
      {"--window 0x762", 2, "--window needs a whole number from 1 to 16384"},
      {"--window 480x", 2, "--window needs a whole number from 1 to 16384"},
      {"--window 480.5x762", 2, "--window needs a whole number from 1 to 16384"},
      {"--window 16385x762", 2, "--window needs a whole number from 1 to 16384"},
      {"--level 151", 2, "--level needs a whole number from 1 to 150, not '151'"},
      {"--level 2147483647", 2, "--level needs a whole number from 1 to 150"},
      {"--headless --input /dev/zero", 2, "--input '/dev/zero' is larger than 1048576 bytes"},
      {"--headless --input /", 2, "--input '/' is a folder"},
      {"--bogus", 2, "unknown option --bogus"},
  };
  for (const auto& c : cases) {
    const auto run = runGame(c.arguments);
    if (c.exitCode == ACCEPTED) EXPECT_NE(run.exitCode, 2) << c.arguments;
    else EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.output.substr(0, 2000);
    // The search covers the whole output; only the failure message is cut to 2000 characters.
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output.substr(0, 2000);
    // A refusal prints the usage as well as its reason.
    if (c.exitCode == 2) {
      EXPECT_NE(run.output.find("usage: pelloria"), std::string::npos) << c.arguments;
    }
  }
}

TEST_F(HeadlessRun, AnInputFileWithAMalformedLineStopsBeforeTheStartNamingTheLine) {
  const auto script = folder / "bad.input";
  std::ofstream(script) << "100 tap 240 600\n200 tap here\n";
  const auto run = runGame("--headless --seconds 5 --input '" + script.string() + "'");
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("line 2: cannot read '200 tap here'"), std::string::npos) << run.output;
  EXPECT_EQ(runGame("--input '" + script.string() + "'").exitCode, 2) << "only a headless run takes scripted input";
  // A script that does not exist is refused with the same code as a malformed one.
  EXPECT_EQ(runGame("--headless --input '" + (folder / "none.input").string() + "'").exitCode, 2);
}

TEST_F(HeadlessRun, ALevelAskedForOnTheCommandLineIsOpenedOnceInPlaceOfTheTitle) {
  const auto first = runGame("--headless --frames 200 --level 4");
  EXPECT_EQ(first.exitCode, 0) << first.output;
  // The blank after the 4 keeps a level such as 40 from matching.
  EXPECT_NE(first.output.find("beginGamePlay 4 "), std::string::npos) << first.output;
  // Uses the first run's data folder on purpose: a level request kept in the stores would open
  // level 4 again here.
  const auto second = runGame("--headless --frames 200");
  EXPECT_EQ(second.output.find("beginGamePlay"), std::string::npos) << "served once: the title again";
  // Zero, a negative number, a fraction, a word and the first number past the last level, 150.
  for (const char* bad : {"--level 0", "--level -3", "--level 2.5", "--level four", "--level 151"})
    EXPECT_EQ(runGame(bad).exitCode, 2) << bad;
}

}  // namespace
