#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "CaseName.h"
#include "TempFolder.h"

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

class BoardPlayTranscript : public ::testing::TestWithParam<Transcript> {};

// Every drag of the table is played on a board as the rules stood when its transcript was
// written; a change of the rules' order, draws or timing shows here as a changed board.
TEST_P(BoardPlayTranscript, PrintsTheSameBoardsForTheSameDrags) {
  const testing::TempFolder folder("boardplay");
  const auto levels = folder.path() / "assets" / "config" / "levels.xml";
  std::filesystem::create_directories(levels.parent_path());
  std::filesystem::copy_file(HERE / "levels.xml", levels);
  int status = 0;
  const std::string printed = run(std::string(BOARDPLAY) + " --app '" + folder.path().string() + "' " +
                                      GetParam().arguments + " 2>/dev/null", status);
  ASSERT_EQ(status, 0) << printed;
  EXPECT_EQ(printed, readAll(HERE / "transcripts" / (GetParam().name + ".txt")));
}

INSTANTIATE_TEST_SUITE_P(Table, BoardPlayTranscript, ::testing::ValuesIn(transcripts()), CaseName());

}  // namespace
}  // namespace pelloria::test
