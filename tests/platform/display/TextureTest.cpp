/*
 * Checks textures from the file format up to the pixels on the screen. An atlas is cut into named
 * regions by XML, pixel data is packed into and read back from a banded binary format, and both
 * readers are fed broken input that they must refuse with a reason. Pages are then followed
 * through a lost device and the end of their context. The last tests draw with a software backend
 * and read single pixels back, to check render textures and the native overlay above the stage's
 * tree.
 */
#include <gtest/gtest.h>

#include "CaseName.h"
#include "DisplayFixture.h"
#include "platform/display/AtfCodec.h"
#include "platform/display/Image.h"
#include "platform/display/NativeOverlay.h"
#include "platform/display/NativePicture.h"
#include "platform/display/NativeRect.h"
#include "platform/display/NativeText.h"
#include "platform/display/Quad.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/SdlRenderBackend.h"
#include "platform/display/Stage.h"
#include "platform/display/SubTexture.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria::platform {
namespace {

TEST(TextureAtlas, ReadsRegionsFramesAndRotation) {
  auto context = test::makeNullContext();
  auto atlas = test::makeAtlas(context);
  ASSERT_TRUE(atlas);
  auto trimmed = std::dynamic_pointer_cast<SubTexture>(atlas->getTexture("trimmed"));
  ASSERT_TRUE(trimmed);
  EXPECT_EQ(trimmed->region(), (Rectangle{24, 0, 8, 8}));
  // The 8 x 8 region sits 2 right of and 1 below the corner of a 12 x 10 frame, hence the negative
  // offsets. That leaves 12 - 2 - 8 = 2 empty columns on the right and 10 - 1 - 8 = 1 empty row
  // below.
  EXPECT_EQ(trimmed->frame(), (Rectangle{-2, -1, 12, 10}));
  auto turned = std::dynamic_pointer_cast<SubTexture>(atlas->getTexture("turned"));
  EXPECT_TRUE(turned->rotated());
  EXPECT_FLOAT_EQ(turned->width(), 16);
  EXPECT_EQ(atlas->getTexture("quads"), atlas->getTexture("quads")) << "one object per region";
  EXPECT_EQ(atlas->getTexture("missing"), nullptr);
  // Names are ordered as text and not by number, so frame_10 comes before frame_2 ('1' sorts
  // before '2'). The prefix match minds case although the sort does not: Frame_3 is missing here
  // but turns up in the full list below.
  EXPECT_EQ(atlas->getNames("frame_"), (std::vector<std::string>{"frame_10", "frame_2"}));
  EXPECT_EQ(atlas->getNames("").front(), "frame_10") << "case-insensitive: Frame_3 after frame_2";
  EXPECT_EQ(atlas->getNames("")[2], "Frame_3");
}

// One broken atlas: the rule it breaks labels a failure, and the reason needs to be just a part of
// the message, so the wording around it can change.
struct BadAtlas {
  const char* rule;
  const char* xml;
  const char* reason;  // a part of the error
};

class BadAtlasXml : public ::testing::TestWithParam<BadAtlas> {};

// The page is 32 x 16, which is what the "outside" case is measured against. A refusal has two
// halves: a null atlas and an error text that names the cause.
TEST_P(BadAtlasXml, IsRefusedWithAReason) {
  auto texture = TexturePage::create(test::makeNullContext(), 32, 16);
  std::string error;
  EXPECT_EQ(TextureAtlas::fromXml(texture, GetParam().xml, &error), nullptr) << GetParam().rule;
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << GetParam().rule << ": " << error;
}

// Apart from its one fault an entry is kept plausible, so that the expected reason is the one
// reported. "outside" ends at 30 + 8 = 38 on a page 32 wide. "size beyond a float" is a fine
// number as a double, but 1e40 exceeds the largest float, about 3.4e38, and so counts as not
// finite. The position cases use x and the frame cases use the frame attributes, because their
// messages name the attribute.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadAtlasXml,
    ::testing::Values(BadAtlas{"malformed", "<TextureAtlas><SubTexture", "atlas XML"},
                      BadAtlas{"wrong root", "<Atlas/>", "no <TextureAtlas> element"},
                      BadAtlas{"no name", R"(<TextureAtlas><SubTexture x="0" y="0" width="1" height="1"/></TextureAtlas>)", "without a name"},
                      BadAtlas{"no width", R"(<TextureAtlas><SubTexture name="a" x="0" y="0" height="1"/></TextureAtlas>)", "lacks width"},
                      BadAtlas{"outside", R"(<TextureAtlas><SubTexture name="a" x="30" y="0" width="8" height="8"/></TextureAtlas>)", "\"a\" lies outside"},
                      BadAtlas{"nan position", R"(<TextureAtlas><SubTexture name="a" x="nan" y="0" width="8" height="8"/></TextureAtlas>)", "\"a\" has a x that is not a finite number"},
                      BadAtlas{"infinite size", R"(<TextureAtlas><SubTexture name="a" x="0" y="0" width="inf" height="8"/></TextureAtlas>)", "\"a\" has a width that is not a finite number"},
                      BadAtlas{"size beyond a float", R"(<TextureAtlas><SubTexture name="a" x="0" y="0" width="8" height="1e40"/></TextureAtlas>)", "\"a\" has a height that is not a finite number"},
                      BadAtlas{"negative position", R"(<TextureAtlas><SubTexture name="a" x="-1" y="0" width="8" height="8"/></TextureAtlas>)", "\"a\" has a negative x"},
                      BadAtlas{"nan frame", R"(<TextureAtlas><SubTexture name="a" x="0" y="0" width="8" height="8" frameX="nan" frameY="0" frameWidth="8" frameHeight="8"/></TextureAtlas>)", "\"a\" has a frameX that is not a finite number"},
                      BadAtlas{"infinite frame", R"(<TextureAtlas><SubTexture name="a" x="0" y="0" width="8" height="8" frameX="0" frameY="0" frameWidth="-inf" frameHeight="8"/></TextureAtlas>)", "\"a\" has a frameWidth that is not a finite number"},
                      BadAtlas{"negative frame size", R"(<TextureAtlas><SubTexture name="a" x="0" y="0" width="8" height="8" frameX="0" frameY="0" frameWidth="8" frameHeight="-2"/></TextureAtlas>)", "\"a\" has a negative frameHeight"}),
    pelloria::test::CaseName{});

// Whatever the bands' height, each row comes back where it was; the last band takes what is left.
TEST(AtfCodec, RoundTripsPixelsInBands) {
  // The values differ for all 15 pixels, since y stays below 40: the last one is 4 * 40 + 2 = 162
  // in the low bits. A row or column put back in the wrong place therefore shows up.
  const auto pixels = test::makePixels(5, 3, [](int x, int y) { return 0x80000000u | static_cast<std::uint32_t>(x * 40 + y); });
  // The band height asked for, and the rows expected in the bands that result. For 3 rows, a
  // height of 2 gives bands of 2 and 1; 0 means one band for the whole image, and so does 9, which
  // is more than there are rows.
  struct Case {
    std::uint32_t bandRows;
    std::vector<std::uint32_t> rowsOfEach;
  } cases[] = {{0, {3}}, {1, {1, 1, 1}}, {2, {2, 1}}, {3, {3}}, {9, {3}}};
  for (const auto& c : cases) {
    const auto bytes = AtfCodec::encode(5, 3, pixels, c.bandRows);
    ASSERT_GT(bytes.size(), AtfCodec::HEADER_SIZE);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "PATF");
    AtfCodec::Header header;
    ASSERT_TRUE(AtfCodec::readHeader(bytes, header));
    std::vector<std::uint32_t> rows;
    for (const auto& band : header.bands) rows.push_back(band.rows);
    EXPECT_EQ(rows, c.rowsOfEach) << c.bandRows;
    AtfCodec::Image image;
    ASSERT_TRUE(AtfCodec::decode(bytes, image)) << c.bandRows;
    EXPECT_EQ(image.width, 5u);
    EXPECT_EQ(image.height, 3u);
    EXPECT_EQ(image.rgba, pixels) << c.bandRows;
  }
  // A 5 x 3 image needs 5 * 3 * 4 = 60 bytes; with 7 the encoder returns an empty result instead
  // of reading past the end.
  EXPECT_TRUE(AtfCodec::encode(5, 3, std::vector<std::uint8_t>(7)).empty());
}

// Deflate cannot pack pixels much tighter, so the check against short streams keeps them.
TEST(AtfCodec, TheLargestPlainImageRoundTrips) {
  const std::uint32_t side = AtfCodec::MAX_SIDE;
  // The braces widen the side first, so the product is computed in size_t and not in 32 bits.
  // Equal pixels are the ones that pack tightest.
  const std::vector<std::uint8_t> pixels(std::size_t{side} * side * 4, 0);
  const auto bytes = AtfCodec::encode(side, side, pixels);
  AtfCodec::Image image;
  std::string error;
  ASSERT_TRUE(AtfCodec::decode(bytes, image, &error)) << error;
  EXPECT_EQ(image.rgba.size(), pixels.size());
}

// One way to spoil a valid file, applied in place. A plain function pointer is enough because the
// lambdas in the list capture nothing.
struct Damage {
  const char* rule;
  void (*apply)(std::vector<std::uint8_t>&);
};

class CorruptAtf : public ::testing::TestWithParam<Damage> {};

// Two bands of two rows each.
TEST_P(CorruptAtf, IsAnErrorNotACrash) {
  auto bytes = AtfCodec::encode(4, 4, test::makePixels(4, 4, [](int x, int y) { return static_cast<std::uint32_t>(x * y); }), 2);
  GetParam().apply(bytes);
  AtfCodec::Image image;
  std::string error;
  EXPECT_FALSE(AtfCodec::decode(bytes, image, &error)) << GetParam().rule;
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(TexturePage::fromAtf(test::makeNullContext(), bytes), nullptr) << GetParam().rule;
}

// Writes v at the given offset with its lowest byte first: 4097 (0x1001) becomes 01 10 00 00. The
// vector must already hold at + 4 bytes, since the index is not checked.
void setU32(std::vector<std::uint8_t>& b, size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The offsets follow the file's layout: magic at 0, version at 4, format at 5, the two sides at 8
// and 12, the rows per band at 16, then a 4-byte entry per band at 20 and 24. With two bands the
// packed data starts at 28, which is where the garbling begins, and a cut to 22 bytes ends inside
// the first entry. The last case moves one byte from one band's count to the other's, so the sum
// still fits the file and just the split is wrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptAtf,
    ::testing::Values(Damage{"empty", [](auto& b) { b.clear(); }},
                      Damage{"header cut", [](auto& b) { b.resize(10); }},
                      Damage{"stream cut", [](auto& b) { b.resize(b.size() - 3); }},
                      Damage{"wrong magic", [](auto& b) { b[0] = 'X'; }},
                      Damage{"version 1", [](auto& b) { b[4] = 1; }},
                      Damage{"unknown format", [](auto& b) { b[5] = 7; }},
                      Damage{"bigger than its pixels", [](auto& b) { setU32(b, 8, 5); }},
                      Damage{"smaller than its pixels", [](auto& b) { setU32(b, 12, 3); }},
                      Damage{"huge size", [](auto& b) { setU32(b, 8, 0xFFFFFFFFu); }},
                      Damage{"larger than the renderer takes", [](auto& b) { setU32(b, 8, 4097); }},
                      Damage{"16384 square from a few bytes", [](auto& b) { setU32(b, 8, 16384); setU32(b, 12, 16384); }},
                      Damage{"largest size from a few bytes", [](auto& b) { setU32(b, 8, 4096); setU32(b, 12, 4096); }},
                      Damage{"garbled stream", [](auto& b) { for (size_t i = 28; i < b.size(); ++i) b[i] ^= 0x5A; }},
                      Damage{"no rows in a band", [](auto& b) { setU32(b, 16, 0); }},
                      Damage{"bands taller than the image", [](auto& b) { setU32(b, 16, 5); }},
                      Damage{"band table cut", [](auto& b) { b.resize(22); }},
                      Damage{"a byte of the first band counted in the second", [](auto& b) { --b[20]; ++b[24]; }}),
    pelloria::test::CaseName{});

// The loss is only flagged by the backend; the next renderFrame notices it, makes the textures
// anew, runs the hooks and sends the event, and then draws. Objects that hold a texture keep the
// same page, and just the handle inside it changes.
TEST(TexturePage, LostDeviceRecreatesTexturesAndCallsEveryRestoreHook) {
  auto context = test::makeNullContext();
  auto stage = Stage::create(50, 50, context);
  auto atlasTexture = TexturePage::fromPixels(context, 32, 16, test::makePixels(32, 16, test::atlasColorAt));
  auto atlas = TextureAtlas::fromXml(atlasTexture, test::ATLAS_XML);
  auto image = Image::create(atlas->getTexture("quads"));
  stage->addChild(image);
  int restores = 0;
  auto other = TexturePage::create(context, 8, 8);
  other->setRestoreHook([&](TexturePage& self) {
    ++restores;
    EXPECT_TRUE(self.clear(0xFF0000, 1)) << "the hook can refill the new GPU texture";
  });
  // Kept from before the loss, to show that the page got a new GPU texture without becoming a new
  // object.
  const auto before = atlasTexture->handle();
  auto released = TexturePage::create(context, 4, 4);
  // ADD_FAILURE fails the test if the hook runs at all; releasing the page has to take it off the
  // list of textures to restore.
  released->setRestoreHook([&](TexturePage&) { ADD_FAILURE() << "released textures stay released"; });
  released->release();
  int recreatedEvents = 0;
  auto onRecreated = makeListener([&](Event&) { ++recreatedEvents; });
  stage->addEventListener(Event::CONTEXT3D_CREATE, onRecreated);

  context->backend().simulateDeviceLoss();
  stage->renderFrame();
  EXPECT_EQ(restores, 1);
  EXPECT_EQ(recreatedEvents, 1);
  EXPECT_NE(atlasTexture->handle(), before);
  EXPECT_EQ(image->texture()->root(), atlasTexture.get()) << "regions and images keep their objects";
  EXPECT_EQ(static_cast<NullRenderBackend&>(context->backend()).quads(), 1);
  stage->renderFrame();
  EXPECT_EQ(restores, 1) << "one restore per loss";
}

TEST(TexturePage, OutlivingItsContextLeavesItInert) {
  auto context = test::makeNullContext();
  auto texture = TexturePage::fromColor(context, 4, 4);
  auto image = Image::create(texture);
  context.reset();
  EXPECT_TRUE(texture->isReleased());
  // 64 bytes is the right size for 4 x 4 pixels, so the refusal is due to the lost context and not
  // to the length.
  EXPECT_FALSE(texture->uploadPixels(std::vector<std::uint8_t>(64)));
  EXPECT_EQ(TexturePage::create(nullptr, 4, 4), nullptr);
  EXPECT_EQ(TexturePage::create(test::makeNullContext(), 0, 4), nullptr);
  // Here the temporary context lives until the end of the statement, so it is the 3 bytes that are
  // refused.
  EXPECT_FALSE(TexturePage::create(test::makeNullContext(), 4, 4)->uploadPixels(std::vector<std::uint8_t>(3)));
}

// Software-rendered: render textures and the native overlay.
class SoftwareFrame : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp keeps the test body from running, so the tests can use the stage
  // without checking it.
  void SetUp() override {
    auto backend = SdlRenderBackend::createSoftware(40, 40);
    ASSERT_TRUE(backend);
    // Taken before the move: the context owns the backend from then on, and this pointer is good
    // for as long as the context lives.
    backend_ = backend.get();
    context = std::make_shared<RenderContext>(std::move(backend));
    stage = Stage::create(40, 40, context);
  }
  // Draws a frame first, so the answer includes changes made since the last call, and returns
  // 0xRRGGBB without the alpha. Rows follow one another at 4 bytes a pixel: in a frame 40 wide,
  // (15, 5) starts at byte (5 * 40 + 15) * 4 = 860.
  std::uint32_t pixelAt(int x, int y) {
    stage->renderFrame();
    int width = 0, height = 0;
    const auto p = backend_->readPixels(width, height);
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return static_cast<std::uint32_t>(p[i]) << 16 | static_cast<std::uint32_t>(p[i + 1]) << 8 | p[i + 2];
  }
  std::shared_ptr<RenderContext> context;
  std::shared_ptr<Stage> stage;
  SdlRenderBackend* backend_ = nullptr;
};

TEST_F(SoftwareFrame, RenderTextureShowsWhatWasDrawnIntoIt) {
  auto target = RenderTexture::create(context, 20, 20);
  ASSERT_TRUE(target);
  auto blue = Quad::create(10, 10, 0x0000FF);
  blue->setX(10);
  target->draw(*blue);
  auto image = Image::create(target);
  // Without smoothing no neighbouring texel is blended in, so exact colours can be compared.
  image->setSmoothing(false);
  stage->addChild(image);
  // The quad's own x counts when it is drawn into the target: it fills columns 10 to 19, and
  // column 5 stays empty.
  EXPECT_EQ(pixelAt(15, 5), 0x0000FFu);
  EXPECT_EQ(pixelAt(5, 5), 0x000000u);
}

TEST_F(SoftwareFrame, NativeOverlayDrawsAboveTheTreeClippedByItsMask) {
  stage->addChild(Quad::create(40, 40, 0x00FF00));
  auto bar = NativeRect::create(40, 10, 0xFF0000);
  // The bar covers rows 10 to 19 and its mask columns 0 to 19, so (5, 15) lies in both and (30,
  // 15) in the bar alone. The picture is 2 * 5 = 10 pixels square from row 30 down.
  bar->setY(10);
  auto mask = NativeRect::create(20, 40);
  bar->setMask(mask);
  stage->nativeOverlay().addChild(bar);
  auto picture = NativePicture::create(2, 2, test::makePixels(2, 2, [](int, int) { return test::BLUE; }));
  ASSERT_TRUE(picture);
  picture->setScaleX(5);
  picture->setScaleY(5);
  picture->setY(30);
  stage->nativeOverlay().addChild(picture);
  EXPECT_EQ(pixelAt(5, 15), 0xFF0000u);
  EXPECT_EQ(pixelAt(30, 15), 0x00FF00u) << "outside the mask";
  EXPECT_EQ(pixelAt(5, 35), 0x0000FFu);
  // 2 x 2 pixels take 16 bytes, so 3 are refused.
  EXPECT_EQ(NativePicture::create(2, 2, std::vector<std::uint8_t>(3)), nullptr);
  int frames = 0;
  auto onFrame = makeListener([&](Event&) { ++frames; });
  stage->nativeOverlay().addEventListener(Event::FRAME_TICK, onFrame);
  stage->advanceFrame(0.016);
  EXPECT_EQ(frames, 1);
}

TEST_F(SoftwareFrame, NativeTextDrawsItsGlyphsPixelByPixel) {
  // "I" is a bar of three at the top, a stem in the middle column and a bar at the bottom.
  auto text = NativeText::create("I", 2, 0xFFFF00);
  text->setX(4);
  text->setY(4);
  stage->nativeOverlay().addChild(text);
  // At scale 2 a cell of the glyph fills 2 x 2 pixels. Column 2 starts at x = 4 + 2 * 2 = 8 and
  // row 3 at y = 4 + 3 * 2 = 10; the stem is read at x = 9, the second pixel of its cell, to show
  // that the cell is filled across.
  EXPECT_EQ(pixelAt(4 + 2 * 2, 4), 0xFFFF00u) << "top bar";
  EXPECT_EQ(pixelAt(4, 4), 0x000000u) << "left of the bar";
  EXPECT_EQ(pixelAt(4 + 2 * 2 + 1, 4 + 3 * 2), 0xFFFF00u) << "the stem";
  EXPECT_EQ(pixelAt(4 + 1 * 2, 4 + 3 * 2), 0x000000u) << "beside the stem";
}

TEST(NativeOverlay, AMaskGrowsByTweeningItsWidth) {
  auto fill = NativeRect::create(100, 10);
  auto mask = NativeRect::create(1, 10);
  fill->setMask(mask);
  TweenEngine engine;
  engine.to(mask, 0.5, {.properties = {{"width", 40}}, .ease = Easing::linear});
  engine.advanceTime(0.25);
  // Halfway through a linear tween from 1 to 40 the width is 1 + 39 * 0.5 = 20.5.
  EXPECT_FLOAT_EQ(mask->globalBounds().width, 20.5f);
  engine.advanceTime(0.25);
  EXPECT_FLOAT_EQ(mask->width(), 40);
  float value = 0;
  EXPECT_FALSE(mask->getTweenProperty("rotation", value));

  auto group = NativeContainer::create();
  group->addChild(fill);
  auto inner = NativeContainer::create();
  group->addChild(inner);
  // The group already holds inner, so taking it in would close a loop of parents; the call leaves
  // the group without a parent.
  inner->addChild(group);
  EXPECT_EQ(group->parent(), nullptr) << "an ancestor is refused as a child";
}

}  // namespace
}  // namespace pelloria::platform
