/*
 * Pins down the rules of texture creation and eviction, then those of the texture factory itself.
 * Creation requests enter a queue ordered by priority, a timer starts them in steps and each
 * requester is answered through its callback. Registered textures add to a size estimate, and
 * going over the budget schedules a check that evicts unused entries level by level. The tests
 * step a simulated runtime by exact milliseconds, so their numbers depend on the timer period and
 * the check's delay. The last tests call AdvancedTexture directly on contexts of their own.
 */
#include <gtest/gtest.h>

#include "AssetFixture.h"
#include "core/ErrorLog.h"
#include "core/assets/AdvancedTexture.h"
#include "platform/display/AtfCodec.h"
#include "platform/display/Image.h"
#include "platform/display/NullRenderBackend.h"
#include "platform/display/SdlRenderBackend.h"
#include "platform/display/Stage.h"
#include "platform/display/SubTexture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/TexturePage.h"
#include "platform/files/DecodedImage.h"
#include "platform/runtime/HeadlessRuntime.h"

namespace pelloria {
namespace {

using testing::Reports;

// An opaque white picture, since every byte of its RGBA data is 255. The size is widened before
// the multiplication, so the product is not computed in int.
std::shared_ptr<const platform::DecodedImage> pixels(int width, int height) {
  return std::make_shared<platform::DecodedImage>(
      platform::DecodedImage{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 255), {}});
}

class Textures : public testing::AssetFixture {
 protected:
  // A creation request of the loaders' kind; its answers are recorded under its name.
  void request(const std::string& name, int priority, bool compressed, bool isAtlas = false) {
    TextureData data;
    if (compressed)
      data.compressed = atf(2, 2, 0xFF00FF00);
    else
      data.image = pixels(2, 2);
    // The callback adds the bare name on success and the name with "!" on failure, so one list
    // shows both the order and the outcome of the answers. An atlas also passes a description with
    // one region, "r".
    textureManager->createTexture(name, isAtlas, std::move(data), isAtlas ? atlasXml({"r"}) : "", priority,
                                  [this, name](const std::string& error) { answers.push_back(name + (error.empty() ? "" : "!")); });
  }
  std::vector<std::string> registered(const std::vector<std::string>& names) const {
    std::vector<std::string> found;
    for (const auto& name : names)
      if (textureManager->isTexture(name)) found.push_back(name);
    return found;
  }
  // One beat of the creation timer, then the frame that delivers the uploads it started.
  void tick() {
    // Two separate steps: the first reaches the timer's beat, the second gives the started uploads
    // a frame in which to finish. A test that looked after the first step alone could miss them.
    runtime->advance(textureManager->createIntervalMs());
    runtime->advance(1);
  }

  std::vector<std::string> answers;
};

TEST_F(Textures, PeriodAndBudgetFromInitialize) {
  EXPECT_EQ(textureManager->createIntervalMs(), 25);
  // 256 x 1024 x 1024 bytes: the budget is given in MiB and reported in bytes.
  EXPECT_EQ(textureManager->maxGpuMemorySize(), 268435456);
  textureManager->initialize(10, 256);
  // A requested period of 10 ms is raised to 16, so callers must ask for the period in force and
  // not assume their own value.
  EXPECT_EQ(textureManager->createIntervalMs(), 16);
}

TEST_F(Textures, HighPriorityGoesToTheFrontAndOneImageIsMadePerTick) {
  textureManager->pauseCreateTextures(false);
  request("A", 1, false);
  // A priority of 3 goes in front of everything waiting, even an earlier 3, while a priority of 1
  // goes to the back. The queue grows as A, then B A, then B A C, then D B A C.
  request("B", 3, false);
  request("C", 1, false);
  request("D", 3, false);
  request("A", 1, false);  // joins A's waiting list
  std::vector<std::vector<std::string>> perTick;
  for (int i = 0; i < 4; ++i) {
    tick();
    // Stores a copy of all answers so far, so each entry contains the ones before it. A appears
    // twice in the third because both of its requesters are answered by one creation.
    perTick.push_back(answers);
  }
  EXPECT_EQ(perTick, (std::vector<std::vector<std::string>>{
                         {"D"}, {"D", "B"}, {"D", "B", "A", "A"}, {"D", "B", "A", "A", "C"}}));
  tick();
  EXPECT_FALSE(textureManager->creationTimerRunning()) << "a tick that finds the queue empty stops the timer";
  request("A", 1, false);
  // No time passes after the request, so the answer cannot have come from the timer.
  EXPECT_EQ(answers.back(), "A") << "a registered name is answered within the call";
}

TEST_F(Textures, EveryLeadingCompressedRequestStartsInOneTick) {
  struct Case {
    std::vector<std::pair<std::string, bool>> queue;  // name, compressed
    std::vector<std::vector<std::string>> registeredPerTick;
  } cases[] = {
      {{{"c1", true}, {"c2", true}, {"c3", true}, {"i1", false}, {"i2", false}},
       {{"c1", "c2", "c3", "i1"}, {"c1", "c2", "c3", "i1", "i2"}, {"c1", "c2", "c3", "i1", "i2"}}},
      {{{"i1", false}, {"c1", true}, {"c2", true}}, {{"i1"}, {"i1", "c1", "c2"}}},
  };
  for (const auto& c : cases) {
    textureManager->clearAllTextuere();
    std::vector<std::string> names;
    for (const auto& [name, compressed] : c.queue) {
      request(name, 1, compressed);
      names.push_back(name);
    }
    std::vector<std::vector<std::string>> perTick;
    for (std::size_t i = 0; i < c.registeredPerTick.size(); ++i) {
      tick();
      perTick.push_back(registered(names));
    }
    EXPECT_EQ(perTick, c.registeredPerTick);
    EXPECT_FALSE(textureManager->creationTimerRunning());
  }
}

TEST_F(Textures, RequestsWhilePausedWaitForTheResume) {
  textureManager->pauseCreateTextures(true);
  request("A", 1, false);
  request("B", 1, false);
  // Long enough for eight beats of 25 ms, so the empty list is due to the pause and not to a lack
  // of time.
  runtime->advance(200);
  EXPECT_TRUE(answers.empty());
  textureManager->pauseCreateTextures(false);
  // Two images need two beats, 50 ms at a period of 25, which leaves 10 ms for the last upload to
  // be delivered.
  runtime->advance(60);
  EXPECT_EQ(answers, (std::vector<std::string>{"A", "B"}));
}

TEST_F(Textures, DecodedPixelsNeverTakeTheCompressedRoadWhateverTheName) {
  // This name contains ".atf" but carries decoded pixels, while the next is nothing but the
  // extension and carries compressed bytes. The kind of data decides the road taken, not the name.
  request("picture.atf.png", 1, false);
  request(".atf", 1, true);
  runtime->advance(100);
  EXPECT_EQ(answers, (std::vector<std::string>{"picture.atf.png", ".atf"}));
  // Sizes: 2 x 2 pixels, x 6 for an image, x 1 for a compressed texture.
  EXPECT_EQ(textureManager->sizeTextures(), 4 * 6 + 4 * 1);
}

TEST_F(Textures, AFailedCreationAnswersEveryWaitingRequesterAndIsReported) {
  TextureData broken;
  broken.compressed = {'n', 'o', 't', ' ', 'a', 't', 'f'};
  textureManager->createTexture("bad.atf", true, broken, atlasXml({"r"}), 1,
                                [this](const std::string& error) { answers.push_back(error.empty() ? "ok" : "failed"); });
  // Carries no data at all: the name is already queued, so this request only joins the waiting
  // callbacks and shares the first one's failure.
  textureManager->createTexture("bad.atf", true, {}, {}, 1, [this](const std::string& error) {
    answers.push_back(error.empty() ? "ok" : "failed");
  });
  runtime->advance(100);
  EXPECT_EQ(answers, (std::vector<std::string>{"failed", "failed"}));
  request("bad.atf", 1, true, true);
  // A failed name must leave the queue's records. If it stayed, this request would join a creation
  // that has already ended and would get no answer.
  runtime->advance(100);
  EXPECT_EQ(answers.back(), "bad.atf") << "the name is free for a new request";
}

TEST_F(Textures, UseCountsProtectEntriesAndForceRemovesWhateverTheCount) {
  textureManager->addTexture("t", AdvancedTexture::fromBitmapData(context, *pixels(4, 4), false, true), 1);
  // Each getTexture takes one use and each plain removeTexture gives one back; addTexture takes
  // none. Two gets and one removal therefore leave a count of 1, and the entry stays.
  textureManager->getTexture("t");
  textureManager->getTexture("t");
  textureManager->removeTexture("t");
  EXPECT_EQ(textureManager->useCount("t"), 1);
  // The forced removal succeeds although one use is still counted, and it takes the entry's size
  // out of the estimate as well.
  textureManager->removeTexture("t", true);
  EXPECT_FALSE(textureManager->isTexture("t"));
  EXPECT_EQ(textureManager->sizeTextures(), 0);
  EXPECT_EQ(textureManager->getTexture("t"), nullptr);
  EXPECT_EQ(textureManager->getTextureInAtlas("nowhere"), nullptr) << "silently";
}

TEST_F(Textures, AReRegisteredNameLeavesTheEstimateAndReleasesTheOldTexture) {
  const auto first = AdvancedTexture::fromBitmapData(context, *pixels(4, 4), false, true);
  textureManager->addTexture("t", first, 1);
  textureManager->addTexture("t", AdvancedTexture::fromBitmapData(context, *pixels(8, 8), false, true), 1);
  // Only the new entry counts: 8 x 8 x 6 = 384. Had the old 4 x 4 entry stayed in the estimate, it
  // would have added 96.
  EXPECT_EQ(textureManager->sizeTextures(), 8 * 8 * 6);
  EXPECT_TRUE(first->root() == nullptr) << "the replaced texture's GPU memory is given back";
}

TEST_F(Textures, AColourTextureTakesItsAlphaFromTheTopByte) {
  // The colour is 0xAARRGGBB: an alpha of 0x80 = 128 and full red. The later argument of 1 does
  // not make it opaque.
  const auto texture = AdvancedTexture::fromColor(context, 2, 2, 0x80FF0000, false, 1);
  ASSERT_TRUE(texture);
  auto stage = platform::Stage::create(2, 2, context);
  stage->addChild(platform::Image::create(texture));
  stage->renderFrame();  // over black: red at 128 / 255
  int width = 0, height = 0;
  const auto pixels = backend().readPixels(width, height);
  EXPECT_NEAR(pixels[0], 128, 1);
  EXPECT_EQ(pixels[1], 0);
  EXPECT_EQ(pixels[2], 0);
}

class Budget : public testing::AssetFixture {
 protected:
  // A budget of 1 MiB: an 8 x 8 compressed entry counts 64, an image 384.
  Budget() { textureManager->initialize(25, 1); }
  // The final true marks the entry as compressed, so it counts 1 a pixel although the texture is
  // built from decoded pixels. A side of 1024 therefore fills the budget exactly: 1024 x 1024 =
  // 1048576.
  void add(const std::string& name, int side, int priority) {
    textureManager->addTexture(name, AdvancedTexture::fromBitmapData(context, *pixels(side, side), false, true),
                               priority, true);
  }
  std::int64_t budget() const { return textureManager->maxGpuMemorySize(); }
};

TEST_F(Budget, TheCheckRuns2000msAfterTheLastOverBudgetAddition) {
  // Fills the budget without going over it; the next 64 push it over and schedule the check. The
  // addition at 1000 ms moves the check from 2000 to 3000, so "big" is still there at 2500 and
  // gone by 3100.
  add("big", 1024, 1);
  add("over", 8, 1);
  runtime->advance(1000);
  add("later", 8, 1);
  runtime->advance(1500);
  EXPECT_TRUE(textureManager->isTexture("big")) << "postponed by the later addition";
  runtime->advance(600);
  EXPECT_FALSE(textureManager->isTexture("big"));
}

TEST_F(Budget, ExactlyAtTheBudgetSchedulesNothingYetCountsAsOverInACheck) {
  add("a", 1024, 1);  // 1024 x 1024 x 1 = the budget
  runtime->advance(3000);
  EXPECT_TRUE(textureManager->isTexture("a"));
  add("b", 8, 2);
  // The check stays scheduled even though its cause is gone. It then finds the estimate equal to
  // the budget and treats that as over, unlike an addition, which must exceed the budget to
  // schedule one.
  textureManager->removeTexture("b", true);  // back to exactly the budget before the check
  runtime->advance(2100);
  EXPECT_FALSE(textureManager->isTexture("a")) << "a check at the budget still evicts";
}

TEST_F(Budget, ALevelGoesWholeAndTheNextOnlyWhileStillOver) {
  struct Case {
    int lowSide, mediumSide;
    // Priority 1 goes first and as a whole, even low2, which has only 64. In the first case 1000 x
    // 1000 + 64 = 1000064 remains, under 1048576, so "medium" stays. In the second 1048576 + 64
    // remains, still over, so "medium" goes too.
    bool mediumSurvives;
  } cases[] = {{1024, 1000, true}, {8, 1024, false}};
  for (const auto& c : cases) {
    textureManager->clearAllTextuere();
    add("low1", c.lowSide, 1);
    add("low2", 8, 1);
    add("medium", c.mediumSide, 2);
    add("held", 8, 3);
    // A use protects this entry from eviction; its priority of 3 also puts it behind the others.
    textureManager->getTexture("held");
    runtime->advance(2100);
    EXPECT_FALSE(textureManager->isTexture("low1"));
    EXPECT_FALSE(textureManager->isTexture("low2"));
    EXPECT_EQ(textureManager->isTexture("medium"), c.mediumSurvives) << c.lowSide;
    EXPECT_TRUE(textureManager->isTexture("held"));
  }
}

TEST_F(Budget, AnUnderBudgetCheckGoesOnUntilALevelRemovedSomething) {
  add("big", 1024, 3);
  textureManager->getTexture("big");
  // Takes the estimate 64 over the budget and so schedules the check.
  add("medium", 8, 2);
  textureManager->removeTexture("big", true);  // under the budget before the check
  // The check finds no entry of priority 1 and moves on to priority 2, where it removes "medium".
  // Being under the budget does not stop it, because no level has removed anything yet.
  runtime->advance(2100);
  EXPECT_FALSE(textureManager->isTexture("medium"));
}

// With mipmaps the allocation grows to powers of two and the caller receives a region of the asked
// size inside it. Without them the texture is allocated as asked and returned directly.
TEST(AdvancedTextureTest, RectangleOrPowerOfTwo) {
  const auto context = std::make_shared<platform::RenderContext>(std::make_unique<platform::NullRenderBackend>());
  struct Case {
    float width, height, scale;
    bool mipMapping;
    int allocatedWidth, allocatedHeight;
    bool region;
  } cases[] = {
      {100, 60, 1, false, 100, 60, false},
      {100, 60, 1, true, 128, 64, true},
      {128, 64, 1, false, 128, 64, false},
      {50.7f, 10, 2, true, 128, 32, true},
  };
  for (const auto& c : cases) {
    // The scale multiplies the size before the allocation: 50.7 x 2 = 101.4 is cut to 101 and
    // grows to 128, and 10 x 2 = 20 grows to 32.
    const auto texture = AdvancedTexture::empty(context, c.width, c.height, true, c.mipMapping, false, c.scale);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->root()->pixelWidth(), c.allocatedWidth) << c.width;
    EXPECT_EQ(texture->root()->pixelHeight(), c.allocatedHeight) << c.width;
    EXPECT_EQ(dynamic_cast<platform::SubTexture*>(texture.get()) != nullptr, c.region) << c.width;
  }
  const auto odd = AdvancedTexture::empty(context, 50.7f, 10, true, true, false, 2);
  EXPECT_FLOAT_EQ(odd->width() * 2, 101) << "101 pixels (truncated) shown of a 128 pixel texture";
  // Without a context the factory returns null.
  EXPECT_EQ(AdvancedTexture::empty(nullptr, 4, 4), nullptr);
}

// The inflation begins before its page is made: its one answer, after its last band, reaches
// only a page that was made and is still held.
TEST(AdvancedTextureTest, AnInflationAsideAnswersOnlyAPageThatWasMadeAndIsHeld) {
  struct Case {
    const char* name;
    bool refused, dropped, damaged;
    std::vector<std::string> answers;
  } cases[] = {
      {"made and held", false, false, false, {"filled"}},
      {"dropped before its pixels came", false, true, false, {}},
      {"refused by the GPU", true, false, false, {}},
      {"a band that does not inflate", false, false, true, {".atf: corrupt zlib stream"}},
  };
  for (const auto& c : cases) {
    auto backend = std::make_unique<platform::NullRenderBackend>();
    backend->setRefuseTextures(c.refused);
    const auto context = std::make_shared<platform::RenderContext>(std::move(backend));
    const auto runtime = std::make_shared<platform::HeadlessRuntime>();
    std::vector<std::string> answers;
    std::string error;
    // Encoded in bands of one row, so the 2 x 2 picture has two bands and the damage below touches
    // only the second.
    auto bytes = platform::AtfCodec::encode(2, 2, std::vector<std::uint8_t>(16, 255), 1);
    // The exclusive or with a nonzero value is certain to change the byte. The first band still
    // inflates, yet the expected result is a single error and no "filled" before it.
    if (c.damaged) bytes.back() ^= 0x5A;  // the second band's checksum
    auto page = AdvancedTexture::fromAtfData(
        context, runtime, std::move(bytes), 1, false,
        [&](std::shared_ptr<platform::TexturePage> texture, const std::string& why) {
          answers.push_back(texture ? "filled" : why);
        },
        &error);
    // Only a refusal by the GPU shows at once as a null page. Damaged data still gives a page,
    // because its inflation is judged later.
    EXPECT_EQ(page == nullptr, c.refused) << c.name;
    // Drops the test's own reference before the frame that would deliver the answer, and the
    // callback is then not called at all.
    if (c.dropped) page.reset();
    runtime->runFrames(1);
    EXPECT_EQ(answers, c.answers) << c.name;
  }
}

// Bands inflated on the workers fill their own rows of the page.
TEST(AdvancedTextureTest, ABandedPageInflatesAsideIntoItsRows) {
  auto backend = platform::SdlRenderBackend::createSoftware(3, 5);
  ASSERT_TRUE(backend);
  // The context takes ownership of the backend below, so this plain pointer is valid only while
  // the context lives.
  auto* software = backend.get();
  const auto context = std::make_shared<platform::RenderContext>(std::move(backend));
  const auto runtime = std::make_shared<platform::HeadlessRuntime>();
  std::vector<std::uint8_t> rgba;
  for (int row = 0; row < 5; ++row)
    for (int x = 0; x < 3; ++x) rgba.insert(rgba.end(), {static_cast<std::uint8_t>(40 * row), static_cast<std::uint8_t>(x), 200, 255});
  std::shared_ptr<platform::TexturePage> filled;
  // Bands of 2 rows split the 5 rows into 2, 2 and 1, so the last band is shorter than the others.
  const auto page = AdvancedTexture::fromAtfData(context, runtime, platform::AtfCodec::encode(3, 5, rgba, 2), 1, false,
                                                 [&](std::shared_ptr<platform::TexturePage> texture, const std::string&) {
                                                   filled = std::move(texture);
                                                 });
  runtime->runFrames(1);
  ASSERT_EQ(filled, page);
  // The backend was created at the page's own size, 3 x 5, so the pixels read back can be compared
  // with the source one to one.
  software->copyTexture(filled->handle());
  int width = 0, height = 0;
  EXPECT_EQ(software->readPixels(width, height), rgba);
}

}  // namespace
}  // namespace pelloria
