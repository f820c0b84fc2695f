/*
 * Checks the short-lived effects shown over the board: speech bubbles, the caption of a big match
 * and the bursts of text. The tests look at where an effect opens, what it says and at what size,
 * and how long it lives. For lifetimes they keep a weak pointer, give up their own strong one and
 * advance the clock to just before and just after the expected end, so an expired pointer proves
 * that the effect was let go by whatever held it.
 */
#include "BoardFixture.h"
// After the fixture, whose gmock include must come first.
#include "core/ui/QorTextField.h"
#include "engine/effects/MamaMatchTile.h"
#include "engine/effects/SpeechBubble.h"
#include "engine/effects/TextBurst.h"

namespace pelloria::test {
namespace {

class BoardEffectsTest : public BoardFixture {
 protected:
  // A 6-column board of ten rows, tall enough that its top row lies above y = 30.
  void buildTall() {
    build(plainLevel(std::vector<std::string>(10, "oooooo")));
    // The bubble tests rely on the top row being this high, so a change of layout fails here
    // first. The ASSERT macros need a function returning void, and they end this helper, not the
    // test that called it.
    ASSERT_LT(grid().gridY(), 0);
  }
  // initialize() ties the bubble to the tile, so the tile finds it through speechBubble() without
  // further steps. The default reason is one that raises the bully count.
  std::shared_ptr<SpeechBubble> bubbleOn(const std::shared_ptr<Tile>& tile, const std::string& reason = "tooSmall") {
    auto bubble = SpeechBubble::create(services(), dataManager);
    bubble->initialize(tile, reason);
    return bubble;
  }
};

TEST_F(BoardEffectsTest, ABubbleOpensAwayFromTheEdgesItWouldPass) {
  buildTall();
  // In the middle the bubble opens right and above. Column 4 makes it open left, row 0 makes it
  // hang below, and the corner at 5, 0 does both.
  const struct Case {
    int col, row;
    bool opensLeft, hangsBelow;
  } cases[] = {{1, 5, false, false}, {4, 5, true, false}, {1, 0, false, true}, {5, 0, true, true}};
  for (const auto& c : cases) {
    const auto bubble = bubbleOn(tileAt(c.col, c.row));
    const auto& body = *bubble->body();
    const float width = body.getChildAt(0)->width();
    // The body is placed relative to the bubble's own origin, so a negative x means it opens to
    // the left and a positive y that it hangs below.
    EXPECT_EQ(body.x() < 0, c.opensLeft) << c.col << "," << c.row;
    EXPECT_EQ(body.y() > 0, c.hangsBelow) << c.col << "," << c.row;
    EXPECT_EQ(bubble->arrow()->scaleX() < 0, c.opensLeft) << "a mirrored arrow";
    if (c.opensLeft) {
      EXPECT_FLOAT_EQ(bubble->arrow()->x(), width - 18);
    }
    EXPECT_TRUE(bubble->textField()->autoScale());
    bubble->destroy();
  }
}

TEST_F(BoardEffectsTest, ABubbleCountsItselfAndEndsOnceWithinItsLifetime) {
  build(plainLevel({"oooooo"}));
  const int before = dataManager->numBullySpeechBubblesAppeared();
  const auto tile = tileAt(2, 2);
  // The returned strong pointer is dropped at once, so from here on the bubble lives through the
  // board and its tile, not through the test.
  std::weak_ptr<SpeechBubble> bubble = bubbleOn(tile);
  EXPECT_EQ(dataManager->numBullySpeechBubblesAppeared(), before + 1);
  EXPECT_EQ(tile->speechBubble(), bubble.lock());
  EXPECT_EQ(SpeechBubble::lines("tooSmall").size(), 3u);
  EXPECT_EQ(SpeechBubble::lines("anything").size(), 1u);
  advance(0.6);
  EXPECT_FLOAT_EQ(bubble.lock()->scaleX(), 1);
  // 0.6 and 2.85 make 3.45 seconds, just short of the end. The 0.02 that follows takes the time to
  // 3.47, past it.
  advance(2.85);
  EXPECT_NE(tile->speechBubble(), nullptr) << "still shrinking away";
  advance(0.02);
  EXPECT_EQ(tile->speechBubble(), nullptr) << "gone within 3.46 s";
  EXPECT_TRUE(bubble.expired());

  // Told to go early and then destroyed by its tile: it ends once and nothing fires later.
  bubble = bubbleOn(tile, "other");
  EXPECT_EQ(dataManager->numBullySpeechBubblesAppeared(), before + 1) << "only bully reasons count";
  bubble.lock()->disappear();
  advance(0.2);
  // The board goes 0.2 seconds into the bubble's early exit, so two endings meet. The test's own
  // tile pointer keeps the bubble in memory, which is why it is disposed but not expired.
  board->destroy();
  board.reset();
  ASSERT_FALSE(bubble.expired()) << "the test still holds its tile";
  EXPECT_TRUE(bubble.lock()->isDisposed());
  EXPECT_EQ(tile->speechBubble(), nullptr);
  // Longer than a bubble's whole life, so a timer left behind would fire within it.
  advance(4);
}

TEST_F(BoardEffectsTest, TheMamaCaptionSaysWhatTheLevelAllowsAtTheGridsScale) {
  build(plainLevel({"oooooo"}));
  const struct Case {
    int maxTileSize;
    bool isVertical;
    const char* text;
  } cases[] = {{2, true, "Mini\nMama!"}, {2, false, "Mini\nMama!"}, {3, true, "Mama\n\nMatch"}, {3, false, "Mama Match!"}};
  // A geometry of its own, so the sizes below depend on the values set here and not on the board
  // that was built.
  GridGeometry level;
  for (const auto& c : cases) {
    level.setMaxTileSize(c.maxTileSize);
    EXPECT_EQ(MamaMatchTile::captionText(c.isVertical, level), c.text);
  }
  level.setGridSize(6, 7);
  EXPECT_NEAR(MamaMatchTile::captionSize(level), 37.09, 0.005);
  EXPECT_NEAR(TextBurst::fontSize(TextBurst::SCORE_MAMA_MATCH, "+1,000", level), 19.06, 0.005);
  EXPECT_EQ(TextBurst::fontSize(TextBurst::SCORE_REGULAR, "+1,000", level), 24);
  level.setGridSize(8, 7);
  // The caption shrinks with the tiles: eight columns in place of six give 37.09 × 6 / 8 = 27.82.
  EXPECT_NEAR(MamaMatchTile::captionSize(level), 27.82, 0.005);
}

TEST_F(BoardEffectsTest, TheMamaCaptionWaitsGrowsFadesAndLeaves) {
  build(plainLevel({"oooooo"}));
  // Comes before the caption is created, since its text depends on the largest tile size: at 2 it
  // would read "Mini\nMama!".
  board->geometry().setMaxTileSize(3);
  auto caption = MamaMatchTile::create(services(), false);
  caption->initialize(0, 0, 1, 3, false, false, 4, true, 0);
  board->tileLayer()->addChild(caption);
  const std::weak_ptr<MamaMatchTile> watched = caption;
  // The layer now holds the caption alone, so the weak pointer expires when the caption leaves it.
  caption.reset();
  EXPECT_EQ(watched.lock()->captionField()->text(), "Mama Match!");
  EXPECT_FLOAT_EQ(watched.lock()->captionField()->alpha(), 0.9f);
  advance(0.19);
  EXPECT_FALSE(watched.lock()->visible());
  // The steps add up: hidden at 0.19 seconds, visible at 1.21 and gone by 1.35.
  advance(1.02);
  EXPECT_TRUE(watched.lock()->visible());
  advance(0.14);
  EXPECT_TRUE(watched.expired());
}

TEST_F(BoardEffectsTest, ABurstLivesItsDelayAndAFurtherEightTenths) {
  build(plainLevel({"oooooo"}));
  for (const int kind : {TextBurst::SCORE_REGULAR, TextBurst::SCORE_MAMA_MATCH}) {
    auto burst = TextBurst::create(tweens, services().geometry);
    burst->initialize(kind, 100, 200, "Great!", 0.5, 2, false);
    board->particleLayer()->addChild(burst);
    // The burst was asked for at x = 100 and stands 7 units to the left of it, for both kinds.
    EXPECT_FLOAT_EQ(burst->x(), 93);
    const std::weak_ptr<TextBurst> watched = burst;
    burst.reset();
    // The two kinds differ. After the delay of 0.5 a regular score lives 0.8, so it is there at
    // 1.29 seconds and gone at 1.31. The other lives 0.7 and is checked at 1.19 and 1.21.
    const double life = kind == TextBurst::SCORE_REGULAR ? 0.8 : 0.7;
    advance(0.49 + life);
    EXPECT_FALSE(watched.expired()) << kind;
    advance(0.02);
    EXPECT_TRUE(watched.expired()) << kind;
  }
}

}  // namespace
}  // namespace pelloria::test
