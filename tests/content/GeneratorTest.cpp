/*
 * Runs the asset generator as a separate process and judges it by its exit status and the files it
 * leaves. Its output goes to a temporary folder, so the built files it is compared with are only
 * read. A last test reads the headers of the pictures compiled into the program and checks their
 * sizes.
 */
#include "ContentTestSupport.h"

#include "PreloaderPictures.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace pelloria::content_test {
namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as empty, so it
// differs from anything with content.
std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Generator, SameSourcesGiveTheSameBytes) {
  const pelloria::testing::TempFolder folder("pelloria-assetgen-again");
  const std::filesystem::path again = folder.path() / "out";
  // The preloader folder lies inside the output folder, so one recursive walk covers both.
  const std::string command = std::string(ASSETGEN_PATH) + " --art " + (kSourceDir / "art").string() +
                              " --out " + again.string() + " --preloader " + (again / "preloader").string();
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  int compared = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(again)) {
    if (!entry.is_regular_file()) continue;
    const auto relative = std::filesystem::relative(entry.path(), again);
    // The build keeps the preloader's files under "generated", so "preloader/a.png" is compared
    // with "generated/preloader/a.png"; other files keep their relative path.
    const auto built = relative.begin()->string() == "preloader"
                           ? kAppDir / "generated" / relative
                           : kAppDir / relative;
    // Compares inside EXPECT_TRUE so that a failure does not print two binary files.
    EXPECT_TRUE(readAll(entry.path()) == readAll(built)) << relative << " differs between two runs";
    ++compared;
  }
  // Without this, a run that wrote nothing would pass, since the loop would have compared nothing.
  EXPECT_GT(compared, 40);
}

// A mistyped build rule fails the build rather than generating with a flag dropped.
TEST(Generator, RefusesABadCommandLine) {
  const pelloria::testing::TempFolder folder("pelloria-assetgen-refused");
  const std::string out = (folder.path() / "out").string();
  // A complete command line. The first two cases add a single fault to it, so a refusal can be put
  // down to that fault.
  const std::string valid = " --art " + (kSourceDir / "art").string() + " --out " + out + " --preloader " + out;
  const struct {
    const char* fault;
    std::string arguments;
  } cases[] = {
      {"an option without its value", valid + " --sheets"},
      {"an unknown option", valid + " --sheet " + out},
      {"a required option missing", " --art " + (kSourceDir / "art").string() + " --out " + out},
  };
  for (const auto& c : cases) {
    // The refusal's error text is expected, so it is kept out of the test output.
    const std::string command = std::string(ASSETGEN_PATH) + c.arguments + " 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0) << c.fault;
  }
  // The cases share one output folder, so a single check after the loop covers them all.
  EXPECT_FALSE(std::filesystem::exists(out)) << "nothing is generated";
}

struct PngSize {
  std::uint32_t width, height;
};

PngSize pngSize(std::span<const unsigned char> png) {
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The signature takes 8 bytes and the IHDR chunk 25 (length 4, type 4, data 13, checksum 4),
  // which makes 33; a real picture has more after them.
  EXPECT_GT(png.size(), 33u);
  EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
  // PNG numbers are big-endian: the bytes 00 00 01 E0 give 480. Each byte is widened before its
  // shift so that the top one cannot overflow an int.
  auto be32 = [&](std::size_t at) {
    return std::uint32_t(png[at]) << 24 | std::uint32_t(png[at + 1]) << 16 | std::uint32_t(png[at + 2]) << 8 |
           png[at + 3];
  };
  // IHDR's data starts at byte 16 with the width, followed by the height.
  return {be32(16), be32(20)};
}

TEST(Generator, ProgressViewPicturesAreCompiledInAndTheFillFitsItsBack) {
  const PngSize background = pngSize(preloader::backgroundPng());
  const PngSize back = pngSize(preloader::barBackPng());
  const PngSize fill = pngSize(preloader::barFillPng());
  EXPECT_EQ(background.width, 480u);
  EXPECT_EQ(background.height, 762u);
  // The back and the fill share one centre, so the fill must lie within the back.
  EXPECT_LT(fill.width, back.width);
  EXPECT_LT(fill.height, back.height);
}

}  // namespace
}  // namespace pelloria::content_test
