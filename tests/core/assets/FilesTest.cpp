/*
 * Checks how a file description becomes a loaded file. A FileInfo takes its type from the name, a
 * file is made from it either through the fixture's fileManager, which can cache it, or directly
 * with FileManager::makeFile, and load() ends in a "complete" or "error" event at a later frame.
 * The loading tests therefore attach a Reports listener first, call load(), and run frames with
 * runUntil until an event arrives. Read counts from the fixture show how often the source was
 * really asked, which tells a retry or a cache hit from a plain load.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "AssetFixture.h"
#include "core/TraceCapture.h"
#include "core/assets/FileImage.h"
#include "core/assets/FileInfo.h"
#include "core/assets/FileList.h"
#include "core/assets/IFile.h"
#include "platform/display/NativeContainer.h"
#include "platform/display/NativePicture.h"
#include "platform/files/ImageDecoder.h"

namespace pelloria {
namespace {

using testing::Reports;
using Files = testing::AssetFixture;

TEST(FileInfoTest, TypeComesFromTheExtensionCaseSensitivelyBeforeAnyQuery) {
  struct Case {
    const char* name;
    int type;
    std::optional<std::string> extension;
  } cases[] = {
      {"assets/config/levels.xml", FileInfo::STRING_TYPE, "xml"},
      {"assets/textures/1x/gameatlas.atf", FileInfo::BINARY_TYPE, "atf"},
      {"picture.png", FileInfo::IMAGE_TYPE, "png"},
      {"picture.PNG", FileInfo::BINARY_TYPE, "PNG"},
      {"data.json?v=3.png", FileInfo::STRING_TYPE, "json"},
      {"movie.pmv", FileInfo::IMAGE_TYPE, "pmv"},
      {"sound.mp3", FileInfo::BINARY_TYPE, "mp3"},
      {"README", FileInfo::BINARY_TYPE, std::nullopt},
      {"font.fnt", FileInfo::STRING_TYPE, "fnt"},
  };
  for (const auto& c : cases) {
    const FileInfo info(c.name);
    EXPECT_EQ(info.type(), c.type) << c.name;
    EXPECT_EQ(info.extension(), c.extension) << c.name;
  }
  // A second argument overrides the name: with 5, a.xml ends up as BINARY_TYPE, though the xml
  // extension alone gives STRING_TYPE as in the table.
  EXPECT_EQ(FileInfo("a.xml", 5).type(), FileInfo::BINARY_TYPE);
  EXPECT_EQ(FileInfo("a.xml", FileInfo::STRING_TYPE).extension(), std::nullopt) << "a given type keeps no extension";
}

TEST_F(Files, CachedByTheNameAsListedAndReadUnderTheRootPath) {
  write("assets/config/sounds.xml", "<sounds/>");
  // The root is given with its trailing slash, and path() is expected to be that root followed
  // directly by the listed name.
  fileManager->setRootPath(folder.string() + "/");
  const auto file = fileManager->createFileFromFileInfo(FileInfo("assets/config/sounds.xml"));
  // A named variable rather than a temporary, so that its url() can still be read after the call
  // that finds the cached file.
  FileInfo second("assets/config/sounds.xml");
  EXPECT_EQ(fileManager->createFileFromFileInfo(second), file);
  EXPECT_EQ(second.url(), "assets/config/sounds.xml") << "the second description is not touched";
  EXPECT_EQ(file->path(), folder.string() + "/assets/config/sounds.xml");
  EXPECT_EQ(fileManager->getFile("assets/config/sounds.xml"), file);
  EXPECT_EQ(fileManager->getFile(file->path()), nullptr) << "found by the listed name only";

  Reports reports;
  reports.listenTo(*file);
  file->load();
  EXPECT_TRUE(reports.events.empty()) << "the outcome comes at a later frame, never inside load";
  ASSERT_TRUE(runUntil([&] { return !reports.events.empty(); }));
  EXPECT_EQ(reports.events, std::vector<std::string>{"complete"});
  EXPECT_EQ(fileManager->getFile("assets/config/sounds.xml")->content().text(), "<sounds/>");
  EXPECT_EQ(file->progress(), 1);

  // Passing false skips storing the new file but not the lookup: other.xml cannot be found
  // afterwards, while sounds.xml, cached above, comes back as the same object.
  const auto uncached = fileManager->createFileFromFileInfo(FileInfo("other.xml"), false);
  EXPECT_EQ(fileManager->getFile("other.xml"), nullptr);
  EXPECT_EQ(fileManager->createFileFromFileInfo(FileInfo("assets/config/sounds.xml"), false), file)
      << "uncached requests still get the cached file";
}

TEST_F(Files, ThreeAttemptsBeforeAnError) {
  write("a.xml", "<a/>");
  struct Case {
    int failures;
    std::vector<std::string> events;
    int reads;
  } cases[] = {{2, {"complete"}, 3}, {3, {"error"}, 3}};
  for (const auto& c : cases) {
    failFirstReads("a.xml", c.failures);
    const auto file = FileManager::makeFile(FileInfo("a.xml"), source);
    Reports reports;
    reports.listenTo(*file);
    // The count for a.xml carries over from the previous case, so each case compares the
    // difference and not the total.
    const int before = readsOf("a.xml");
    file->load();
    runUntil([&] { return !reports.events.empty(); });
    // An event has already arrived here; the extra frames give a surplus event or a fourth read
    // the time to show up before the checks.
    frames(5);
    EXPECT_EQ(reports.events, c.events) << c.failures << " failures";
    EXPECT_EQ(readsOf("a.xml") - before, c.reads);
    EXPECT_EQ(file->isLoaded(), c.events.front() == "complete");
  }
}

TEST_F(Files, PathsThatLeaveTheApplicationFolderFailAtOnceAndAreLogged) {
  fileManager->setRootPath(folder.string() + "/");
  // The third name looks harmless at its start but climbs out: it enters assets, goes back up once
  // to the root and once more above it. The others are an absolute path, a direct climb and a web
  // address.
  for (const char* name : {"/etc/passwd", "../outside.xml", "assets/../../outside.xml", "http://example.com/a.xml"}) {
    ::pelloria::testing::TraceCapture trace;
    const auto file = fileManager->createFileFromFileInfo(FileInfo(name), false);
    Reports reports;
    reports.listenTo(*file);
    file->load();
    runUntil([&] { return !reports.events.empty(); });
    EXPECT_EQ(reports.events, std::vector<std::string>{"error"}) << name;
    // An ordinary failure is read three times, as the test above shows, so at most one read proves
    // there was no retry. Zero is accepted too, since a path may be refused before the source is
    // asked.
    EXPECT_LE(readsOf(source->relativePath(file->path())), 1) << name << ": no second attempt";
    bool logged = false;
    for (const auto& line : trace.lines) logged |= line.find("ERROR:ERROR_LOAD") != std::string::npos;
    EXPECT_TRUE(logged) << name;
  }
}

TEST_F(Files, ALaterLoadStartsTheRequestAgainAndReportsItsOutcome) {
  write("a.txt", "one");
  const auto file = FileManager::makeFile(FileInfo("a.txt"), source);
  Reports reports;
  reports.listenTo(*file);
  file->load();
  file->load();  // restarts the request in flight: one report
  runUntil([&] { return !reports.events.empty(); });
  // If the first, replaced request still reported, its second "complete" would arrive during these
  // frames and break the count of one.
  frames(3);
  EXPECT_EQ(reports.count("complete"), 1);
  // The text changes on disk so that "two" below can come only from a new read, not from the
  // content kept since the first load.
  write("a.txt", "two");
  file->load();
  // The earlier "complete" is still in the list, so waiting for a non-empty list would return at
  // once; the second entry marks the new outcome.
  runUntil([&] { return reports.events.size() == 2; });
  EXPECT_EQ(file->content().text(), "two");
  file->unload();
  file->load();
  frames(3);
  EXPECT_EQ(reports.events.size(), 2u) << "an unloaded file does nothing";
  EXPECT_TRUE(file->content().empty());
}

TEST_F(Files, ImagesDecodeToPixelsAndARefusedDecodeIsAnError) {
  // The file exists and can be read, so the error has to come from decoding its bytes. The png
  // extension is what makes makeFile return a FileImage.
  write("not-a-picture.png", "these bytes are no PNG");
  const auto bad = FileManager::makeFile(FileInfo("not-a-picture.png"), source);
  ASSERT_TRUE(std::dynamic_pointer_cast<FileImage>(bad));
  Reports reports;
  reports.listenTo(*bad);
  bad->load();
  runUntil([&] { return !reports.events.empty(); });
  EXPECT_EQ(reports.events, std::vector<std::string>{"error"});
  EXPECT_EQ(bad->file(), nullptr) << "it unloads itself before reporting";
  EXPECT_TRUE(bad->content().empty()) << "never a stand-in picture";
}

TEST_F(Files, AFileListReportsOnceAndUnloadsWhatItStartedOnAFailure) {
  write("picture.atf", atf(2, 2, 0xFFFF0000));
  write("picture.xml", "<TextureAtlas/>");
  // Loaded and cached before the list exists, so the list receives a file that is already
  // complete.
  const auto picture = fileManager->createFileFromFileInfo(FileInfo("picture.atf"));
  Reports first;
  first.listenTo(*picture);
  picture->load();
  runUntil([&] { return !first.events.empty(); });

  auto list = fileManager->createFilesFromFileInfoList({FileInfo("picture.atf"), FileInfo("picture.xml")});
  Reports reports;
  reports.listenTo(*list);
  // Taken after the picture's own load, so that any increase would mean the list had read the
  // picture again.
  const int picturesRead = readsOf("picture.atf");
  list->load();
  runUntil([&] { return !reports.events.empty(); });
  EXPECT_EQ(reports.events, std::vector<std::string>{"complete"});
  EXPECT_EQ(readsOf("picture.atf"), picturesRead) << "only the description is started";

  auto failing = fileManager->createFilesFromFileInfoList({FileInfo("picture.xml"), FileInfo("missing.xml")});
  Reports failed;
  failed.listenTo(*failing);
  failing->load();
  runUntil([&] { return !failed.events.empty(); });
  // Further frames let a second report surface; the list has to stay at the single "error".
  frames(3);
  EXPECT_EQ(failed.events, std::vector<std::string>{"error"});
  EXPECT_FALSE(failing->isLoaded());
}

TEST_F(Files, AnIconCoversItsBoxAndIsCroppedAndCentred) {
  // The picture is 400 by 100 and the box 100 by 50, so the scales are 0.25 across and 0.5 down.
  // Covering takes the larger: 0.5 gives 200 by 50. Centred on the container's origin that starts
  // at -100, -25, and the mask of 100 by 50 at -50, -25 cuts 50 from each side. Only the size of
  // the surface matters here, not its colours.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 400, 100, 32, SDL_PIXELFORMAT_ABGR8888);
  ASSERT_EQ(IMG_SavePNG(surface, (folder / "icon.png").c_str()), 0);
  SDL_FreeSurface(surface);
  const auto container = fileManager->loadIcon("icon.png", 100, 50, "center");
  // loadIcon returns the container before the picture is in it, so the children are awaited before
  // the first one is taken as the picture.
  ASSERT_TRUE(runUntil([&] { return container->numChildren() == 2; }));
  const auto picture = std::dynamic_pointer_cast<platform::NativePicture>(container->getChildAt(0));
  ASSERT_TRUE(picture);
  EXPECT_FLOAT_EQ(picture->width(), 200);
  EXPECT_FLOAT_EQ(picture->height(), 50);
  EXPECT_FLOAT_EQ(picture->x(), -100);
  EXPECT_FLOAT_EQ(picture->y(), -25);
  const auto& mask = picture->mask();
  ASSERT_TRUE(mask);
  EXPECT_EQ(std::vector<float>({mask->x(), mask->y(), mask->width(), mask->height()}),
            std::vector<float>({-50, -25, 100, 50}));
}

}  // namespace
}  // namespace pelloria
