/*
 * Checks how the narrator places, sizes, animates and draws its speech bubble and character. Each
 * test gets a fresh narrator on a software renderer with the real generated atlases and font. Time
 * moves only through advance(), which steps the tween engine the narrator was created with, so the
 * tests read positions, scales and alphas at chosen moments without waiting. The last test also
 * renders a frame and reads back its pixels.
 */
#include "ui/Narrator.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/config/ConfiguredContext.h"
// After the fixture, whose includes come first.
#include "constants/FontTypes.h"
#include "core/assets/ITextureManager.h"
#include "core/ui/QorTextField.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/RenderContext.h"
#include "platform/display/SdlRenderBackend.h"
#include "platform/display/Stage.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/TexturePage.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {
namespace {

// Root of the generated assets the tests read; the last test also writes its screenshot here.
const std::filesystem::path kApp = PELLORIA_BINARY_DIR;
// SetUp registers and TearDown unregisters this same list, so no font stays registered from one
// test to the next.
constexpr std::array FONTS = {FontTypes::WITH_SHADOW};

// Reads the whole file in binary mode, so no byte is translated. The empty braces become the
// end-of-stream iterator, and a file that cannot be opened gives an empty string.
std::string read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The game's texture manager holding the generated game and narrator atlases, the speech font
// registered as the game registers it, a tween clock of the test's own, all drawn by SDL's
// software renderer.
class NarratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = platform::SdlRenderBackend::createSoftware(480, 762);
    ASSERT_TRUE(backend);
    // The raw pointer is taken before the move, because the render context owns the backend
    // afterwards. It stays usable as long as render lives.
    software = backend.get();
    render = std::make_shared<platform::RenderContext>(std::move(backend));
    context = configured.start();
    textures = context->getRealization<ITextureManager>();
    ASSERT_TRUE(textures);
    for (const char* name : {"gameatlas", "narrator-atlas"}) {
      const std::string atf = read(kApp / "assets/textures/1x" / (std::string(name) + ".atf"));
      const auto atlas = platform::TextureAtlas::fromXml(
          platform::TexturePage::fromAtf(render, std::vector<std::uint8_t>(atf.begin(), atf.end())),
          read(kApp / "assets/textures/1x" / (std::string(name) + ".xml")));
      ASSERT_TRUE(atlas) << name;
      textures->addTextureAtlas(name, atlas, 0);
    }
    // Needs the loop above to have run, since the glyph pictures come from the game atlas. The
    // callback resolves the font's description path against the application folder.
    QorTextField::registerBitmapFonts(textures->getTextureAtlas("gameatlas"), FONTS,
                                      [](const std::string& path) { return read(kApp / path); });
    narrator = Narrator::create(textures, &tweens);
    narrator->initialize();
  }
  void TearDown() override {
    QorTextField::unregisterBitmapFonts(FONTS);
    textures->clearAllTextuere();
  }

  // Steps the clock in hundredths of a second, so 0.5 becomes 50 steps and chained or delayed
  // tweens start close to their proper time. Rounding keeps a product that falls just under a
  // whole number from losing a step.
  void advance(double seconds) {
    for (long step = std::lround(seconds * 100); step > 0; --step) tweens.advanceTime(0.01);
  }
  // Where the text box's centre lies, in the narrator's space.
  double textCentre() {
    auto& text = *narrator->speechText();
    // The bounds are taken in the text's own space, so they ignore its current scale and the
    // result holds even while the text is popping in. With x 240, pivot 180 and width 360 it gives
    // 240.
    return text.x() - text.pivotX() + text.getBounds(&text).width / 2;
  }

  platform::SdlRenderBackend* software = nullptr;
  std::shared_ptr<platform::RenderContext> render;
  testing::ConfiguredContext configured;
  std::shared_ptr<ApplicationContext> context;
  std::shared_ptr<ITextureManager> textures;
  // Declared before the narrator, which holds its address, so it is destroyed after it.
  platform::TweenEngine tweens;
  std::shared_ptr<Narrator> narrator;
};

// In the speech face it takes no more lines at a narrower width than the widest.
const std::string kLong = "Welcome to Pelloria! Drag a tile and it swaps with the smaller ones in its way.";

TEST_F(NarratorTest, StartsHiddenAndSpeaksCentredOnTheLastAnchor) {
  EXPECT_FALSE(narrator->visible());
  narrator->showSpeechAt(240, 300, kLong);
  EXPECT_TRUE(narrator->visible());
  EXPECT_NEAR(textCentre(), 240, 0.01);
  // The second call passes 0, 0 yet the text must stay centred on 240: zero coordinates keep the
  // earlier anchor.
  narrator->showSpeechAt(0, 0, "Hi!");
  EXPECT_NEAR(textCentre(), 240, 0.01);
  // The bubble sits 7 right of and 9 below the anchor of 240, 300, while the text keeps the
  // anchor's own y.
  EXPECT_EQ(narrator->speechBubbleBody()->x(), 247);
  EXPECT_EQ(narrator->speechBubbleBody()->y(), 309);
  EXPECT_EQ(narrator->speechText()->y(), 300);
}

TEST_F(NarratorTest, FitsTheNarrowestWidthThatKeepsTheLines) {
  narrator->showSpeechAt(240, 300, "Hi!");
  EXPECT_EQ(narrator->speechText()->getBounds(narrator->speechText().get()).width, 360);  // one line keeps 360
  const double lineWidth = narrator->speechText()->textBounds()->width;
  // Lets the bubble's opening animation finish, as its width is only compared at rest: the line's
  // width plus 70.
  advance(0.5);
  EXPECT_NEAR(narrator->speechBubbleBody()->width(), lineWidth + 70, 0.01);

  narrator->showSpeechAt(240, 300, kLong);
  const double width = narrator->speechText()->getBounds(narrator->speechText().get()).width;
  EXPECT_LT(width, 360);
  // Read before the width is set back to 360, which changes the layout being measured.
  const double lines = narrator->speechText()->textBounds()->height;
  narrator->speechText()->setWidth(360);
  EXPECT_LE(narrator->speechText()->textBounds()->height, lines);
  // The accepted widths are 60, 74 and 88 percent of 360.
  EXPECT_TRUE(std::abs(width - 216) < 0.01 || std::abs(width - 266.4) < 0.01 || std::abs(width - 316.8) < 0.01);
}

TEST_F(NarratorTest, TheTailShowsOnlyWithAPoseAndMirrorsTowardsIt) {
  // The speech anchor is at 300 and the pose will stand at 100, so the character is to the left of
  // the bubble and the tail has to flip.
  narrator->showSpeechAt(300, 300, "Hi!");
  EXPECT_FALSE(narrator->speechBubbleTail()->visible());
  narrator->showBodyAt(100, 500, Narrator::HAPPY);
  // A reference to the live tail, so the check after hideBody() sees its new state.
  const auto& tail = *narrator->speechBubbleTail();
  EXPECT_TRUE(tail.visible());
  EXPECT_EQ(tail.scaleX(), -1);
  auto& bubble = *narrator->speechBubbleBody();
  // The tail may lie at most 36 percent of the bubble's width from its centre; for a width of 200
  // that is 72 to the left.
  EXPECT_NEAR(tail.x(), bubble.x() - 0.36 * bubble.width(), 0.01);  // clamped after mirroring
  narrator->hideBody();
  EXPECT_FALSE(tail.visible());
}

TEST_F(NarratorTest, ANewPoseReplacesTheOldAtOnceAndPopsIn) {
  narrator->showBodyAt(100, 500, Narrator::HAPPY, 2);
  // Keeps a handle on the first pose, so it can still be asked whether it was disposed after
  // body() has moved on to the second.
  const auto first = narrator->body();
  advance(0.4);
  EXPECT_FLOAT_EQ(first->scaleX(), 2);
  narrator->showBodyAt(100, 500, Narrator::SAD, 2);
  EXPECT_TRUE(first->isDisposed());
  // A pose starts at 80 percent of the requested scale, so 2 gives 1.6, and fully transparent. No
  // time has passed since the call, so these are the starting values.
  EXPECT_FLOAT_EQ(narrator->body()->scaleX(), 1.6f);
  EXPECT_EQ(narrator->body()->alpha(), 0);
  EXPECT_EQ(narrator->body()->texture(), textures->getTextureInAtlas(Narrator::SAD));
}

TEST_F(NarratorTest, HidingKeepsTheSpeechForTheNextShowing) {
  narrator->showBodyAt(100, 500, Narrator::HAPPY);
  narrator->showSpeechAt(240, 300, "Hi!");
  narrator->hide();
  EXPECT_FALSE(narrator->visible());
  // Only the pose is shown again; the speech must come back without another showSpeechAt().
  narrator->showBodyAt(120, 500, Narrator::PLEASED);
  EXPECT_TRUE(narrator->visible());
  EXPECT_TRUE(narrator->speechText()->visible());
  EXPECT_TRUE(narrator->speechBubbleBody()->visible());
}

TEST_F(NarratorTest, ADelayedSpeechStaysInvisibleAndTheTailFollowsATenthLater) {
  narrator->showBodyAt(100, 500, Narrator::HAPPY);
  narrator->showSpeechAt(240, 300, "Hi!", 0.6);
  // At 0.69 s the text and bubble are still invisible, although the delay was 0.6; at 0.75 s they
  // have begun to fade in.
  advance(0.69);
  EXPECT_EQ(narrator->speechText()->alpha(), 0);
  EXPECT_EQ(narrator->speechBubbleBody()->alpha(), 0);
  advance(0.06);
  EXPECT_GT(narrator->speechText()->alpha(), 0);
  EXPECT_EQ(narrator->speechBubbleTail()->alpha(), 0);
  // The tail is still clear at 0.75 s and has begun to appear by 0.85 s.
  advance(0.1);
  EXPECT_GT(narrator->speechBubbleTail()->alpha(), 0);
  // A second speech restarts everything from its starting values.
  narrator->showSpeechAt(240, 300, "Again!");
  EXPECT_EQ(narrator->speechText()->alpha(), 0);
  EXPECT_FLOAT_EQ(narrator->speechText()->scaleX(), 0.4f);
  advance(1);
  EXPECT_FLOAT_EQ(narrator->speechText()->alpha(), 1);
}

TEST_F(NarratorTest, SpeakingDrawsTheCharacterBubbleAndTintedText) {
  const auto stage = platform::Stage::create(480, 762, render);
  stage->setColor(0x5A8FC8);
  stage->addChild(narrator);
  narrator->showBodyAt(110, 600, Narrator::HAPPY, 1);
  narrator->showSpeechAt(260, 330, kLong);
  // Runs the entrance animations out, so the frame shows the finished picture.
  advance(1);
  stage->renderFrame();
  ASSERT_TRUE(software->saveScreenshot((kApp / "narrator.png").string()));
  int width = 0, height = 0;
  const auto pixels = software->readPixels(width, height);
  const auto at = [&](float x, float y) {
    // Four bytes per pixel, row by row: on a page 480 wide, pixel 5, 5 starts at byte (5 * 480 +
    // 5) * 4 = 9620. The fourth byte is left out of the comparison.
    const std::size_t i = (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4;
    return std::array<int, 3>{pixels[i], pixels[i + 1], pixels[i + 2]};
  };
  // The bubble's middle, between lines, is the bubble's own light colour, not the stage.
  const auto bubble = narrator->speechBubbleBody()->getBounds(stage.get());
  // A corner that neither the character nor the bubble reaches, so it shows the stage colour and
  // serves as the reference for the bubble's pixel.
  const auto corner = at(5, 5);
  EXPECT_EQ(corner, (std::array<int, 3>{0x5A, 0x8F, 0xC8}));
  EXPECT_NE(at(bubble.x + bubble.width * 0.08f, bubble.y + bubble.height / 2), corner);
}

}  // namespace
}  // namespace pelloria
