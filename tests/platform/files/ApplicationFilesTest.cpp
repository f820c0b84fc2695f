/*
 * Checks that files are read by relative path from inside the application folder only, and that a
 * read gives either the file's bytes or an error without bytes. Path rules are tested on the text
 * alone and again through a read, while file kind, permission and size are tested on real files in
 * a scratch folder. Background reads deliver through a headless runtime, so their results arrive
 * only when the test runs a frame.
 */
#include "platform/files/ApplicationFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "platform/runtime/HeadlessRuntime.h"

namespace pelloria::platform {
namespace {

using ::testing::HasSubstr;

// An application folder inside a scratch folder that also holds a file outside the application.
class ApplicationFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application = scratch / "app";
    std::filesystem::create_directories(application / "assets" / "config");
    write(scratch / "secret.txt", "outside");
    // The explicit length of 11 covers the 9 characters of the tag, the NUL and 0xff. Without it
    // the string would end at the NUL, and the test could not show that binary bytes survive.
    write(application / "assets" / "config" / "levels.xml", std::string("<levels/>\0\xff", 11));
  }

  static void write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

  const pelloria::testing::TempFolder folder{"pelloria-files"};
  // Refers into "folder", which therefore has to stay declared before it: members are initialised
  // in the order of declaration.
  const std::filesystem::path& scratch = folder.path();
  std::filesystem::path application;

  ApplicationFiles appFiles() const { return ApplicationFiles(application.string()); }
};

TEST_F(ApplicationFilesTest, ReadsTheBytesAndTextOfARelativePath) {
  const FileResult result = appFiles().read("assets/config/levels.xml");
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.path, "assets/config/levels.xml");
  EXPECT_EQ(result.text(), std::string("<levels/>\0\xff", 11));
  EXPECT_EQ(result.bytes.size(), 11u);

  // An empty file is a success, so callers must ask ok() and not take missing bytes for a failure.
  write(application / "empty.txt", "");
  const FileResult empty = appFiles().read("empty.txt");
  EXPECT_TRUE(empty.ok()) << empty.error;
  EXPECT_TRUE(empty.bytes.empty());
}

TEST_F(ApplicationFilesTest, RefusesPathsThatLeaveTheFolderOrAreNoPlainPath) {
  struct Case {
    std::string path;
    const char* reason;
  };
  // A ".." segment is refused wherever it stands, even in "assets/config/..", which would not
  // leave the folder, and backslashes separate segments as slashes do. The length of 29 in the
  // last case keeps the NUL and ".png" in the string; cut at the NUL it would be a good path.
  const std::vector<Case> cases = {
      {"", "empty"},
      {(scratch / "secret.txt").string(), "absolute"},
      {"/etc/passwd", "absolute"},
      {"\\\\server\\share\\secret.txt", "absolute"},
      {"../secret.txt", "\"..\""},
      {"assets/../../secret.txt", "\"..\""},
      {"assets\\..\\..\\secret.txt", "\"..\""},
      {"assets/config/..", "\"..\""},
      {"file:///etc/passwd", "scheme"},
      {"https://example.com/levels.xml", "scheme"},
      {"C:\\secret.txt", "scheme"},
      {std::string("assets/config/levels.xml\0.png", 29), "NUL"},
  };
  for (const Case& c : cases) {
    EXPECT_THAT(ApplicationFiles::refusal(c.path), HasSubstr(c.reason)) << c.path;
    const FileResult result = appFiles().read(c.path);
    EXPECT_FALSE(result.ok()) << c.path;
    EXPECT_EQ(result.error, ApplicationFiles::refusal(c.path)) << c.path;
    EXPECT_TRUE(result.bytes.empty()) << c.path;
  }
  // Near misses that must pass: dots are refused only as a whole ".." segment, and a colon after
  // the first slash makes no scheme.
  for (const char* fine : {"assets/config/levels.xml", "a..b/c", "..hidden", "x/.../y", "assets/odd:name.xml", "./x"})
    EXPECT_EQ(ApplicationFiles::refusal(fine), "") << fine;
}

// Nothing blocks the start (a FIFO would, opened as a file) or fills memory (an oversized file is
// refused by its size before any is read).
TEST_F(ApplicationFilesTest, AFileThatCannotBeReadIsAnErrorNamingIt) {
  write(application / "locked.xml", "x");
  chmod((application / "locked.xml").c_str(), 0);
  ASSERT_EQ(mkfifo((application / "assets/config/pipe.xml").c_str(), 0644), 0);
  for (const char* huge : {"assets/config/huge.conf", "assets/config/levels.xml"}) {
    // One byte is written and the file then stretched to one byte over its cap, the smallest size
    // to be refused: 1048576 + 1 for the .conf and 16777216 + 1 for the .xml. The second pass
    // replaces the levels.xml from SetUp.
    write(application / huge, "x");
    std::filesystem::resize_file(application / huge, ApplicationFiles::capFor(huge) + 1);  // sparse
  }
  std::vector<std::pair<const char*, const char*>> cases = {
      {"assets/config/missing.xml", "No such file"},
      {"assets/config", "not a regular file"},
      {"assets/config/pipe.xml", "not a regular file"},
      {"assets/config/huge.conf", "is 1048577 bytes, more than the 1048576 such a file may have"},
      {"assets/config/levels.xml", "is 16777217 bytes, more than the 16777216 such a file may have"},
  };
  if (geteuid() != 0) cases.emplace_back("locked.xml", "Permission denied");  // root reads it anyway
  for (const auto& [path, reason] : cases) {
    const FileResult result = appFiles().read(path);
    EXPECT_FALSE(result.ok()) << path;
    EXPECT_THAT(result.error, HasSubstr(std::string("\"") + path + "\"")) << path;
    EXPECT_THAT(result.error, HasSubstr(reason)) << path;
    EXPECT_TRUE(result.bytes.empty()) << path;
  }
}

TEST_F(ApplicationFilesTest, ReadingInTheBackgroundReportsOnTheMainThreadAtALaterFrame) {
  HeadlessRuntime runtime;
  std::vector<FileResult> results;
  std::vector<std::thread::id> threads;
  const auto collect = [&](FileResult result) {
    threads.push_back(std::this_thread::get_id());
    results.push_back(std::move(result));
  };
  appFiles().readAsync(runtime, "assets/config/levels.xml", collect);
  appFiles().readAsync(runtime, "../secret.txt", collect);  // a refusal comes the same way
  appFiles().readAsync(runtime, "missing.xml", collect);
  // Even the refusal, which needs no disk access, has not been reported yet, so a caller can rely
  // on readAsync returning before its callback runs.
  EXPECT_TRUE(results.empty());
  runtime.runFrames(1);
  // One frame delivers all three, and the indexes below rely on results coming in the order of the
  // requests.
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].text(), std::string("<levels/>\0\xff", 11));
  EXPECT_THAT(results[1].error, HasSubstr("\"..\""));
  EXPECT_THAT(results[2].error, HasSubstr("\"missing.xml\""));
  for (const auto& thread : threads) EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST_F(ApplicationFilesTest, ABackgroundReadForAnOwnerThatDiedReportsNothing) {
  HeadlessRuntime runtime;
  auto screen = std::make_shared<int>(0);
  // The callback holds only a raw pointer and so does not keep the int alive. Passing "screen" as
  // the owner is what lets the report be dropped after its death.
  appFiles().readAsync(runtime, "assets/config/levels.xml", [raw = screen.get()](FileResult) { ++*raw; }, screen);
  screen.reset();
  runtime.runFrames(1);  // a report into the dead screen would be a use after free
}

}  // namespace
}  // namespace pelloria::platform
