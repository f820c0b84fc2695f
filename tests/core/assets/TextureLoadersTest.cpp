/*
 * Checks the path from picture files to drawable textures: loading, registration by name, failure
 * reports and the refill after a lost rendering context. Most tests build a resource through the
 * texture manager, listen to it, load it and run frames until it reports. The result is then
 * judged by what the software renderer draws, by the manager's size and use counts and by how
 * often a file was read. The texture manager is shared by all cases of one test, so loops clear it
 * before each case.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "AssetFixture.h"
#include "core/assets/FileInfo.h"
#include "core/assets/ILoader.h"
#include "core/assets/Resource.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/TexturePage.h"

namespace pelloria {
namespace {

using testing::Reports;

class TextureLoaders : public testing::AssetFixture {
 protected:
  // A 2 x 1 atlas: "left" red, "right" blue, as .atf and as .png.
  TextureLoaders() {
    write("atlas.atf", twoColours());
    write("atlas.xml", xml);
    writePng("atlas.png");
    write("png-atlas.xml", xml);
    textureManager->pauseCreateTextures(false);
  }

  static std::vector<std::uint8_t> twoColours() {
    // Four bytes a pixel in the order red, green, blue, alpha: first an opaque red pixel, then an
    // opaque blue one.
    const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 0, 255, 255};
    return platform::AtfCodec::encode(2, 1, rgba);
  }
  void writePng(const std::string& name) const {
    // SDL names this format from the highest bits down, so on a little-endian machine the bytes
    // lie in memory as red, green, blue, alpha, which is the order of the array copied in. With a
    // single row of 2 pixels, the 8 bytes fit whatever the surface's row pitch is.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ABGR8888);
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    const std::uint8_t rgba[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    std::copy(rgba, rgba + 8, pixels);
    IMG_SavePNG(surface, (folder / name).c_str());
    SDL_FreeSurface(surface);
  }

  std::shared_ptr<IResource> loadAtlas(const std::string& image, const std::string& description, Reports& reports) {
    auto resource = textureManager->createTextureAtlasFromUrl(image, description);
    reports.listenTo(*resource);
    resource->load();
    // The outcome of the wait is not checked here: a load that never reports leaves the list
    // empty, and the caller's comparison with "complete" or "error" fails.
    runUntil([&] { return !reports.events.empty(); });
    return resource;
  }

  // The colour the software renderer draws for a region, at its centre.
  std::uint32_t drawn(const std::string& region) {
    auto stage = platform::Stage::create(4, 4, context);
    auto image = platform::Image::create(textureManager->getTextureInAtlas(region));
    image->setSmoothing(false);
    // A region is 1 x 1 pixel, so a scale of 4 makes it cover the whole 4 x 4 stage. Smoothing is
    // off above because filtering could mix in the neighbouring region's colour.
    image->setScaleX(4);
    image->setScaleY(4);
    stage->addChild(image);
    stage->renderFrame();
    int width = 0, height = 0;
    const auto pixels = backend().readPixels(width, height);
    // Byte offset of pixel (1, 1): with a width of 4 this is (1 x 4 + 1) x 4 = 20.
    const std::size_t i = (static_cast<std::size_t>(1) * width + 1) * 4;
    // Packs the colour as 0xRRGGBB and leaves alpha out, so red reads 0xFF0000 and blue 0x0000FF.
    return static_cast<std::uint32_t>(pixels[i]) << 16 | static_cast<std::uint32_t>(pixels[i + 1]) << 8 | pixels[i + 2];
  }

  const std::string xml = R"(<TextureAtlas><SubTexture name="left" x="0" y="0" width="1" height="1"/>
<SubTexture name="right" x="1" y="0" width="1" height="1"/></TextureAtlas>)";
};

TEST_F(TextureLoaders, CompressedAndPngAtlasesLoadAndAnswerByRegionName) {
  for (const auto& [image, description, compressed] :
       {std::tuple{"atlas.atf", "atlas.xml", true}, std::tuple{"atlas.png", "png-atlas.xml", false}}) {
    // Both atlases use the region names "left" and "right". Without the clearing, the second case
    // could be answered by regions of the first.
    textureManager->clearAllTextuere();
    Reports reports;
    const auto resource = loadAtlas(image, description, reports);
    EXPECT_EQ(reports.events, std::vector<std::string>{"complete"}) << image;
    EXPECT_EQ(resource->progress(), 1);
    EXPECT_EQ(drawn("left"), 0xFF0000u) << image;
    EXPECT_EQ(drawn("right"), 0x0000FFu) << image;
    // The atlas has 2 pixels: a compressed one counts 1 a pixel, giving 2, and an image counts 6 a
    // pixel, giving 12.
    EXPECT_EQ(textureManager->sizeTextures(), compressed ? 2 : 2 * 6) << image;
    EXPECT_EQ(fileManager->getFile(image), nullptr) << "atlas files are not cached";
  }
}

TEST_F(TextureLoaders, AnAtlasAskedForAgainCompletesWithinLoadReadingNothing) {
  Reports first;
  loadAtlas("atlas.atf", "atlas.xml", first);
  // Taken after the first load, so the later comparison shows only what the second request reads.
  const int reads = readsOf("atlas.atf");
  const auto again = textureManager->createTextureAtlasFromUrl("atlas.atf", "atlas.xml");
  Reports reports;
  reports.listenTo(*again);
  again->load();
  // No frame runs between load and this check, so the event must have come from inside the call.
  // The listener therefore has to be attached before load.
  EXPECT_EQ(reports.events, std::vector<std::string>{"complete"});
  EXPECT_EQ(again->progress(), 1);
  EXPECT_EQ(readsOf("atlas.atf"), reads);
}

TEST_F(TextureLoaders, AMissingOrDamagedPartFailsTheAtlas) {
  write("damaged.atf", std::string("PATF and then nothing useful"));
  // The picture is 2 pixels wide, so a region that starts at x = 5 lies outside it. The XML itself
  // is well formed, which makes this a failure of content and not of parsing.
  write("bad.xml", "<TextureAtlas><SubTexture name=\"x\" x=\"5\" y=\"0\" width=\"1\" height=\"1\"/></TextureAtlas>");
  for (const auto& [image, description] : {std::pair{"atlas.atf", "missing.xml"}, std::pair{"damaged.atf", "atlas.xml"},
                                           std::pair{"atlas.atf", "bad.xml"}}) {
    textureManager->clearAllTextuere();
    Reports reports;
    loadAtlas(image, description, reports);
    EXPECT_EQ(reports.events, std::vector<std::string>{"error"}) << image << " " << description;
    // A failed load registers nothing, even where the picture itself was good, as in the cases
    // with atlas.atf.
    EXPECT_FALSE(textureManager->isTextureAtlas(image));
  }
}

// The start-up's report names the atlas picture once itself; the loader's own reason names
// the description only when the description is at fault, and then once.
TEST_F(TextureLoaders, ARefusedDescriptionIsNamedOnceAndThePictureNotAgain) {
  write("broken.xml", "<TextureAtlas><SubTexture");
  write("outside.xml", "<TextureAtlas><SubTexture name=\"x\" x=\"5\" y=\"0\" width=\"1\" height=\"1\"/></TextureAtlas>");
  const auto count = [](const std::string& text, const std::string& part) {
    int found = 0;
    // The search resumes one character after each hit, so overlapping occurrences would count too.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
    return found;
  };
  // The first description fails while it is parsed, the second only when its region is compared
  // with the picture. Both reasons must begin with the description's name.
  for (const auto& [description, reason] : {std::pair{"broken.xml", "broken.xml: atlas XML: "},
                                            std::pair{"outside.xml", "outside.xml: SubTexture \"x\" lies outside"}}) {
    textureManager->clearAllTextuere();
    Reports reports;
    const auto resource = std::dynamic_pointer_cast<Resource>(loadAtlas("atlas.atf", description, reports));
    ASSERT_TRUE(resource && resource->loader());
    const std::string error = resource->loader()->lastError();
    // rfind with position 0 can match only at the start of the text, so this is a prefix test.
    EXPECT_EQ(error.rfind(reason, 0), 0u) << error;
    EXPECT_EQ(count(error, description), 1) << error;
    EXPECT_EQ(count(error, "atlas.atf"), 0) << error;
  }
}

TEST_F(TextureLoaders, ALostContextRefillsTheSameObjectsFromTheFilesPixelForPixel) {
  for (const auto& [image, description] : {std::pair{"atlas.atf", "atlas.xml"}, std::pair{"atlas.png", "png-atlas.xml"}}) {
    textureManager->clearAllTextuere();
    Reports reports;
    loadAtlas(image, description, reports);
    // Held across the loss, so that the pointer can be compared once the pixels are back.
    const auto region = textureManager->getTextureInAtlas("right");
    const int imageReads = readsOf(image), descriptionReads = readsOf(description);
    backend().simulateDeviceLoss();
    ASSERT_TRUE(context->restoreIfLost());
    // Restoring the context brings back usable but empty textures; the pixels follow in later
    // frames. That is why black is expected first and the wait below redraws the region on each
    // check.
    EXPECT_EQ(drawn("right"), 0x000000u) << "emptied by the loss";
    ASSERT_TRUE(runUntil([&] { return drawn("right") == 0x0000FFu; })) << image;
    EXPECT_EQ(drawn("left"), 0xFF0000u);
    EXPECT_EQ(textureManager->getTextureInAtlas("right"), region) << "the same region object";
    // The picture is read exactly once more. The regions survive as objects, so nothing has to be
    // worked out from the description again.
    EXPECT_EQ(readsOf(image), imageReads + 1);
    EXPECT_EQ(readsOf(description), descriptionReads) << "the description is not read again";
    EXPECT_EQ(textureManager->useCount(image), 1) << "a restore takes one use";
  }
}

TEST_F(TextureLoaders, SingleTexturesFromAFileOrFromEncodedBytes) {
  Reports fromFile;
  const auto file = textureManager->createTextureFromUrl("atlas.png");
  fromFile.listenTo(*file);
  file->load();
  runUntil([&] { return !fromFile.events.empty(); });
  EXPECT_EQ(fromFile.events, std::vector<std::string>{"complete"});
  EXPECT_TRUE(textureManager->isTexture("atlas.png"));
  EXPECT_NE(fileManager->getFile("atlas.png"), nullptr) << "a single texture's file stays cached";

  std::ifstream png(folder / "atlas.png", std::ios::binary);
  // Reads the whole file: the empty braces stand for the end-of-stream iterator. The bytes are a
  // valid PNG because the fixture saved the file through SDL_image.
  std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(png), {});
  for (const auto& [name, data, outcome] : {std::tuple{"from-bytes", bytes, "complete"},
                                            std::tuple{"from-junk", std::vector<std::uint8_t>{1, 2, 3}, "error"}}) {
    Reports reports;
    const auto resource = textureManager->createTextureFromBinary(name, data);
    reports.listenTo(*resource);
    // Bytes in memory go through the same listen, load and wait sequence as a file, and data that
    // cannot be decoded ends in an "error" event.
    resource->load();
    runUntil([&] { return !reports.events.empty(); });
    EXPECT_EQ(reports.events, std::vector<std::string>{outcome}) << name;
  }
}

}  // namespace
}  // namespace pelloria
