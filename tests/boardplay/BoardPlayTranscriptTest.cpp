#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "BoardPlayDriver.h"
#include "BoardPlayWorld.h"
#include "CaseName.h"
#include "ModelWorld.h"
#include "TempFolder.h"
#include "data/LevelFile.h"

namespace pelloria::test {
namespace {

const std::filesystem::path HERE = std::filesystem::path(PELLORIA_SOURCE_DIR) / "tests" / "boardplay";

// One line of cases.txt: a name, then boardplay's arguments (a level, a seed, drags).
struct Transcript {
  std::string name;
  std::string arguments;

  friend void PrintTo(const Transcript& transcript, std::ostream* out) { *out << transcript.arguments; }
};

std::vector<Transcript> transcripts() {
  std::vector<Transcript> cases;
  std::ifstream in(HERE / "cases.txt");
  for (std::string line; std::getline(in, line);) {
    const auto gap = line.find(' ');
    if (gap != std::string::npos) cases.push_back({line.substr(0, gap), line.substr(gap + 1)});
  }
  return cases;
}

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// What the tool printed, or why it could not run.
std::string run(const std::string& command, int& status) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "cannot start " + command;
  std::array<char, 4096> buffer;
  for (std::size_t read; (read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) output.append(buffer.data(), read);
  const int result = pclose(pipe);
  status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  return output;
}

// An application folder holding the frozen level file.
struct LevelFolder {
  LevelFolder() {
    std::filesystem::create_directories((folder.path() / LevelFile::PATH).parent_path());
    std::filesystem::copy_file(HERE / "levels.xml", folder.path() / LevelFile::PATH);
  }
  std::string path() const { return folder.path().string(); }
  testing::TempFolder folder{"boardplay"};
};

class BoardPlayTranscript : public ::testing::TestWithParam<Transcript> {};

// Every drag of the table is played on a board as the rules stood when its transcript was
// written; a change of the rules' order, draws or timing shows here as a changed board.
TEST_P(BoardPlayTranscript, PrintsTheSameBoardsForTheSameDrags) {
  const LevelFolder folder;
  int status = 0;
  const std::string printed = run(std::string(BOARDPLAY) + " --app '" + folder.path() + "' " +
                                      GetParam().arguments + " 2>/dev/null", status);
  ASSERT_EQ(status, 0) << printed;
  EXPECT_EQ(printed, readAll(HERE / "transcripts" / (GetParam().name + ".txt")));
}

INSTANTIATE_TEST_SUITE_P(Table, BoardPlayTranscript, ::testing::ValuesIn(transcripts()), CaseName());

class BoardPlayWorlds : public ::testing::TestWithParam<Transcript> {};

// The tools play the game on the model, the screen plays it on the board: on every case of the
// table, the board on screen shows the same board as the model after the build and each drag.
TEST_P(BoardPlayWorlds, TheBoardOnScreenPlaysTheSameGameAsTheModel) {
  const LevelFolder folder;
  BoardPlayWorld::Options options{.applicationDirectory = folder.path()};
  std::vector<BoardPlayDriver::Drag> drags;
  std::istringstream words(GetParam().arguments);
  for (std::string word; words >> word;) {
    std::string error;
    if (word == "--level") words >> options.level;
    else if (word == "--seed") words >> options.seed;
    else if (word == "--bonus") options.isBonus = true;
    else if (word == "--hard") options.isHardMode = true;
    else if (word != "--json") drags.push_back(*BoardPlayDriver::parseDrag(word, error));
  }
  std::string error;
  const auto levels = ModelWorld::readLevels(folder.path() + "/" + LevelFile::PATH, error);
  ASSERT_TRUE(levels) << error;
  ModelWorld game({.levels = levels.get(), .level = options.level, .isBonus = options.isBonus,
                   .isHardMode = options.isHardMode, .seed = options.seed});
  BoardPlayWorld screen(options);
  ASSERT_EQ(screen.error(), "");
  BoardPlayDriver onModel = game.driver();
  BoardPlayDriver onScreen = screen.driver();
  ASSERT_EQ(onScreen.text(), onModel.text()) << "build";
  for (std::size_t i = 0; i < drags.size(); ++i) {
    onModel.play(drags[i]);
    onScreen.play(drags[i]);
    ASSERT_EQ(onScreen.text(), onModel.text()) << "drag " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, BoardPlayWorlds, ::testing::ValuesIn(transcripts()), CaseName());

}  // namespace
}  // namespace pelloria::test
