/*
 * Checks how a tile lays itself out over board cells and how its movements play out in time, from
 * growing in and refilling to being grabbed, refused, merged or highlighted. The helpers build a
 * tile on a shared layer; tests then run scheduled animation with advance() and drive the dance
 * swing with update(). A pace factor of 0 makes the grow-in finish during construction, so tests
 * that need a resting tile go through still(). Expected positions are multiples of D, the side of
 * a cell.
 */
#include "engine/objects/Tile.h"

#include <cmath>

#include "engine/objects/BoardObjectsFixture.h"
// After the fixture, whose gmock include must come first.
#include "core/TraceCapture.h"
#include "engine/objects/DestructibleTile.h"
#include "engine/objects/DivisibleTile.h"
#include "engine/objects/TileFace.h"
#include "engine/objects/Toxin.h"
#include "platform/display/BlendMode.h"
#include "platform/display/FrameImage.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

namespace pelloria {
namespace {

using ::testing::ElementsAre;
using Cell = Tile::Cell;

// The margin comes off both sides, so the cell side behind this number is 66.5 + 2 * 0.75 = 68.
// The stretch checks divide by it, so it has to follow D.
constexpr double W1 = 66.5;  // the rest body of one cell: D less the 0.75 margins

class TileTest : public test::BoardObjectsFixture {
 protected:
  // The pace in force during this call decides whether a merged size starts hidden and small or
  // already at rest, so set it first. The layer keeps a reference, so the tile lives on until it
  // is destroyed or removed from its parent.
  std::shared_ptr<Tile> make(int col, int row, int color, int size, bool isVertical = false,
                             bool isFromVerticalMerge = false, bool isMovable = true, int toxins = 0) {
    auto tile = Tile::create(services());
    tile->initialize(col, row, color, size, isVertical, isFromVerticalMerge, 1, isMovable, toxins);
    layer->addChild(tile);
    return tile;
  }
  // Standing still at full size, as after a level build.
  std::shared_ptr<Tile> still(int col, int row, int color, int size, bool isVertical = false) {
    *ownPace = 0;
    // The factor matters while the tile is initialized; it goes back to 1 straight after, so later
    // animations in the test run at full length.
    auto tile = make(col, row, color, size, isVertical);
    *ownPace = 1;
    return tile;
  }
  // The pivot is at the centre of the footprint, so at rest x is half the width: 68 for a tile two
  // cells wide. The cast brings the expected value to the float the display object holds.
  bool bodyAtRestAcross(const Tile& tile) {
    return tile.body()->scaleX() == 1 && tile.body()->x() == static_cast<float>(tile.gridWidth() * D / 2);
  }
  bool bodyAtRestDown(const Tile& tile) {
    return tile.body()->scaleY() == 1 && tile.body()->y() == static_cast<float>(tile.gridHeight() * D / 2);
  }

  std::shared_ptr<platform::Sprite> layer = platform::Sprite::create();
};

TEST_F(TileTest, CellsAreListedColumnByColumn) {
  struct Case {
    // The footprint does not follow from the size number by a simple rule: 3 is 2 by 2, 4 is 4 by
    // 2 and 5 is 4 by 4. The vertical flag swaps the sides of sizes 2 and 4.
    int size;
    bool isVertical;
    int width, height;
  } cases[] = {{1, false, 1, 1}, {1, true, 1, 1}, {2, false, 2, 1}, {2, true, 1, 2},
               {3, false, 2, 2}, {4, false, 4, 2}, {4, true, 2, 4},  {5, false, 4, 4}};
  for (const Case& c : cases) {
    auto tile = still(0, 0, 1, c.size, c.isVertical);
    EXPECT_EQ(tile->gridWidth(), c.width) << c.size;
    EXPECT_EQ(tile->gridHeight(), c.height) << c.size;
    EXPECT_EQ(tile->relativeSpacesOccupied().size(), static_cast<size_t>(c.width * c.height));
  }
  // The exact lists fix the order as well: the row runs fastest, then the column.
  EXPECT_THAT(still(0, 0, 1, 3)->relativeSpacesOccupied(), ElementsAre(Cell{0, 0}, Cell{0, 1}, Cell{1, 0}, Cell{1, 1}));
  EXPECT_THAT(still(0, 0, 1, 2, true)->relativeSpacesOccupied(), ElementsAre(Cell{0, 0}, Cell{0, 1}));
}

TEST_F(TileTest, TheBodySitsInsideItsCellsWithItsPivotAtTheCentre) {
  auto tile = still(1, 2, 2, 3);
  EXPECT_EQ(tile->x(), D);
  EXPECT_EQ(tile->y(), 2 * D);
  EXPECT_EQ(tile->colBeforeMove(), 1);
  EXPECT_EQ(tile->rowBeforeMove(), 2);
  // Only the outer edge loses the margin, not the seam between cells: 2 * 68 - 1.5 = 134.5, where
  // two separate bodies would give 133.
  EXPECT_EQ(tile->bodyNormalWidth(), 2 * D - 1.5);
  EXPECT_EQ(tile->getChildAt(0), tile->breathingLayer());
  // Both nested layers have their pivot at their own position, so scaling either one keeps the
  // tile centred on its cells.
  for (const auto& layer : {tile->breathingLayer(), tile->body()}) {
    EXPECT_EQ(layer->x(), D);
    EXPECT_EQ(layer->pivotX(), D);
    EXPECT_EQ(layer->y(), D);
    EXPECT_EQ(layer->pivotY(), D);
  }
  const auto& image = tile->bodyImage();
  EXPECT_EQ(image->texture(), texture("tile2_3"));
  EXPECT_EQ(image->x(), 0.75f);
  EXPECT_EQ(image->y(), 0.75f);
  EXPECT_FLOAT_EQ(image->width(), 2 * D - 1.5);
  EXPECT_FLOAT_EQ(image->height(), 2 * D - 1.5);
  EXPECT_EQ(tile->face()->parent(), tile->body().get());
  EXPECT_EQ(tile->face()->x(), D);
  EXPECT_EQ(tile->generation(), 1);

  auto sand = still(0, 0, 0, 1);
  EXPECT_EQ(sand->face(), nullptr);
  EXPECT_EQ(sand->generation(), 1) << "sand's 0 becomes 1 like every tile's without classic scoring";
  *ownPace = 0;
  EXPECT_EQ(make(0, 0, 3, 2, true, false, false)->bodyImage()->texture(), texture("tileImmovable3_2v"));
}

TEST_F(TileTest, SizeFiveStretchesTheSquareImageOverItsCells) {
  auto tile = still(0, 0, 1, 5);
  // Size 5 borrows the picture of size 3, the other square, and draws it 4 * 68 - 1.5 = 270.5
  // wide.
  EXPECT_EQ(tile->bodyImage()->texture(), texture("tile1_3"));
  EXPECT_FLOAT_EQ(tile->bodyImage()->width(), 4 * D - 1.5);
  EXPECT_FLOAT_EQ(tile->bodyImage()->height(), 4 * D - 1.5);
}

TEST_F(TileTest, AGoalIconTileNeedsNoBoard) {
  ownGrid->setTileDiameter(40);
  auto icon = Tile::create(services());
  icon->initialize(0, 0, 1, 1, false, false, 1, false, 0);
  // The cell side is restored before the checks, so they pass only if the tile took 40 - 1.5 =
  // 38.5 while it was initialized and kept it.
  ownGrid->setTileDiameter(D);
  EXPECT_EQ(icon->bodyNormalWidth(), 38.5);
  EXPECT_FLOAT_EQ(icon->bodyImage()->width(), 38.5f);
  EXPECT_EQ(icon->bodyImage()->texture(), texture("tileImmovable1_1"));
  EXPECT_NE(icon->face(), nullptr);
}

TEST_F(TileTest, ColoursAndSizesWithoutAnImageDrawNothing) {
  struct Case {
    // Each pair joins one value outside the drawable range with a valid one, so a single bad value
    // must be enough to leave the tile empty.
    int color, size;
  } cases[] = {{4, 1}, {-1, 1}, {1, 0}, {1, 6}, {2, -3}};
  for (const Case& c : cases) {
    auto tile = still(0, 0, c.color, c.size);
    EXPECT_EQ(tile->numChildren(), 0) << c.color << " " << c.size;
    EXPECT_EQ(tile->body(), nullptr);
    EXPECT_EQ(tile->face(), nullptr);
    tile->onStartDraggingMe();  // nothing to animate, nothing to crash on
    tile->easeToNewLocation();
    tile->fallAsleep();
    tile->update(0.03);
  }
}

TEST_F(TileTest, MissingPicturesBuildNoImageAndAreReportedOncePerName) {
  testing::TraceCapture trace;
  GridObject::Services bare = services();
  // Without the two managers the containers for body, face and toxin still exist and only their
  // pictures are null, so the animations below have something to move but must tolerate a missing
  // image.
  bare.dataManager = nullptr;
  bare.textureManager = nullptr;
  std::shared_ptr<Tile> tiles[2];
  for (auto& tile : tiles) {
    tile = Tile::create(bare);
    *ownPace = 0;
    tile->initialize(0, 0, 2, 3, false, false, 1, true, 1);
    EXPECT_NE(tile->body(), nullptr);
    EXPECT_EQ(tile->bodyImage(), nullptr);
    EXPECT_EQ(tile->face()->eyeLeft(), nullptr);
    EXPECT_EQ(tile->face()->mouthAwake()->numChildren(), 0);
    EXPECT_EQ(tile->toxins()[0]->faceImage(), nullptr);
    tile->onStartDraggingMe();
    tile->fallAsleep();
    tile->addFUECalloutHighlight();
    tile->update(0.03);
    advance(1);
  }
  // Both tiles ask for the same missing picture, so a count of 1 shows that the second request was
  // not reported again.
  int reports = 0;
  for (const auto& line : trace.lines) reports += line.find("mouth2_big") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

TEST_F(TileTest, AMergedTileGrowsFromTheFootprintOfOneOfThePairThatMadeIt) {
  struct Case {
    int size;
    bool isVertical, isFromVerticalMerge;
    double startWidth, startHeight;  // cells
  } cases[] = {
      {2, false, false, 1, 1},  // two singles side by side
      {2, true, true, 1, 1},    // two singles stacked
      {3, false, true, 2, 1},   // two flat pairs stacked
      {3, false, false, 1, 2},  // two upright pairs side by side
      {4, false, false, 2, 2},
  };
  for (const Case& c : cases) {
    auto tile = make(0, 0, 1, c.size, c.isVertical, c.isFromVerticalMerge);
    EXPECT_FALSE(tile->visible());
    // The start scale is a number of whole cells over the resting size, so it can exceed 1: a flat
    // pair begins at 68 / 134.5 = 0.506 across but 68 / 66.5 = 1.023 down.
    EXPECT_FLOAT_EQ(tile->body()->scaleX() * tile->bodyNormalWidth(), c.startWidth * D) << c.size;
    EXPECT_FLOAT_EQ(tile->body()->scaleY() * tile->bodyNormalHeight(), c.startHeight * D) << c.size;
  }
  auto tile = make(0, 0, 2, 3, false, true);
  // The tile stays hidden for 0.2 s, then shows at its small start size. Made from stacked flat
  // pairs, it grows in height, so scaleY is the one still away from 1.
  advance(0.19);
  EXPECT_FALSE(tile->visible());
  advance(0.01);
  EXPECT_TRUE(tile->visible());
  EXPECT_NE(tile->body()->scaleY(), 1);
  advance(1);
  EXPECT_EQ(tile->body()->scaleX(), 1);
  EXPECT_EQ(tile->body()->scaleY(), 1);
}

TEST_F(TileTest, SingleTilesDivisibleTilesAndTilesBuiltAtFactorZeroShowAtOnce) {
  // The pace is still 1 here, so showing at once comes from the kind of tile; the size 3 tile
  // further down needs the factor 0 for the same result.
  EXPECT_TRUE(make(0, 0, 1, 1)->visible());
  auto divisible = DivisibleTile::create(services());
  divisible->initializeAsDivisibleTile(0, 0, 3, false);
  EXPECT_TRUE(divisible->visible());
  EXPECT_EQ(divisible->body()->scaleX(), 1);
  *ownPace = 0;
  auto built = make(0, 0, 1, 3);
  EXPECT_TRUE(built->visible());
  EXPECT_EQ(built->body()->scaleX(), 1);
}

TEST_F(TileTest, ARefilledTileAppearsInThreeStagesWithItsSound) {
  auto tile = still(2, 3, 1, 1);
  // The stages add up from this call: 0.08 s of waiting, 0.3 s growing from nothing, 0.12 s
  // shrinking to 0.9 and 0.18 s back to full size, ending at 0.08 + 0.6 = 0.68 s.
  tile->animateInPart1(0.08, 0.6);
  EXPECT_EQ(tile->alpha(), 0);
  EXPECT_EQ(tile->scaleX(), 0);
  EXPECT_EQ(tile->x(), 2.5 * D) << "from the centre of its cell";
  EXPECT_EQ(tile->y(), 3.5 * D);
  advance(0.08);
  EXPECT_EQ(tile->scaleX(), 0);
  advance(0.29);
  EXPECT_EQ(sounds->count("TileAppear"), 0);
  advance(0.01);  // 0.3 s into it
  EXPECT_EQ(tile->scaleX(), 1);
  EXPECT_EQ(tile->x(), 2 * D);
  advance(0.01);
  ASSERT_EQ(sounds->count("TileAppear"), 1);
  EXPECT_EQ(sounds->played.back().volume, 0.8);
  advance(0.11);  // 0.12 s on
  EXPECT_FLOAT_EQ(tile->scaleX(), 0.9f);
  // The tile scales about its top left corner, so it is moved by half of the missing tenth, 0.05 *
  // 68 = 3.4, to stay centred on its cell.
  EXPECT_FLOAT_EQ(tile->x(), 2 * D + 0.05 * D);
  EXPECT_FLOAT_EQ(tile->y(), 3 * D + 0.05 * D);
  advance(0.18);
  EXPECT_EQ(tile->scaleX(), 1);
  EXPECT_EQ(tile->scaleY(), 1);
  EXPECT_EQ(tile->x(), 2 * D);
  EXPECT_EQ(tile->alpha(), 1);
  EXPECT_EQ(sounds->count("TileAppear"), 1);
}

TEST_F(TileTest, ARefillDuringABuildStandsAtOnceSilentlyAndStillFades) {
  auto tile = still(2, 3, 1, 1);
  *ownPace = 0;
  // The factor removes the growth and the sound but not the wait or the fade: alpha is 0 at 0.16
  // s, partial at 0.46 s and 1 at 0.76 s.
  tile->animateInPart1(0.16, 0.6);
  EXPECT_EQ(tile->scaleX(), 1);
  EXPECT_EQ(tile->x(), 2 * D);
  EXPECT_EQ(tile->y(), 3 * D);
  advance(0.16);
  EXPECT_EQ(tile->alpha(), 0);
  advance(0.3);
  EXPECT_GT(tile->alpha(), 0);
  EXPECT_LT(tile->alpha(), 1);
  advance(0.3);
  EXPECT_EQ(tile->alpha(), 1);
  EXPECT_TRUE(sounds->played.empty());
}

TEST_F(TileTest, AGrabSquashesTheBodyAndEachStepStretchesItAlongTheMove) {
  auto tile = still(1, 1, 1, 1);
  tile->fallAsleepImmediately();
  tile->onStartDraggingMe();
  ASSERT_EQ(sounds->count("TileGrab"), 1);
  EXPECT_EQ(sounds->played.back().volume, -1) << "at the sound list's volume";
  EXPECT_TRUE(tile->face()->isAwake());
  advance(0.8);
  EXPECT_FLOAT_EQ(tile->body()->scaleX(), 0.9f);
  advance(0.13);
  EXPECT_FLOAT_EQ(tile->body()->scaleY(), 0.9f);

  tile->setCol(2);
  tile->easeToNewLocation();
  // A step adds 10 units along the move and takes 14 off across it, at once and whatever scale the
  // grab left: 76.5 / 66.5 = 1.15 and 52.5 / 66.5 = 0.79.
  EXPECT_FLOAT_EQ(tile->body()->scaleX(), (W1 + 10) / W1);
  EXPECT_FLOAT_EQ(tile->body()->scaleY(), (W1 - 14) / W1);
  EXPECT_EQ(tile->x(), D) << "it slides, not jumps";
  advance(0.3);
  EXPECT_EQ(tile->x(), 2 * D);
  advance(1.3);
  EXPECT_EQ(tile->body()->scaleX(), 1);
  EXPECT_EQ(tile->body()->scaleY(), 1);

  tile->setRow(2);
  tile->easeToNewLocation();
  EXPECT_FLOAT_EQ(tile->body()->scaleX(), (W1 - 14) / W1);
  EXPECT_FLOAT_EQ(tile->body()->scaleY(), (W1 + 10) / W1);
  advance(0.3);
  EXPECT_EQ(tile->y(), 2 * D);
}

TEST_F(TileTest, TheReleaseSpringLeadsAlongTheTilesLength) {
  struct Case {
    int size;
    // A single tile has no long side, yet its vertical flag still chooses the leading axis, so
    // both settings of size 1 are tried.
    bool isVertical, acrossFirst;
  } cases[] = {{2, false, true}, {2, true, false}, {1, false, true}, {1, true, false}};
  for (const Case& c : cases) {
    auto tile = still(0, 0, 1, c.size, c.isVertical);
    // Scale and position are both put off rest, since the spring has to bring the two back
    // together on each axis.
    tile->body()->setScale(0.5f);
    tile->body()->setX(tile->body()->x() + 6);
    tile->body()->setY(tile->body()->y() + 6);
    tile->onStopDraggingMe();
    // At 0.9 s only the leading axis has arrived; by 1.24 s the other has too.
    advance(0.9);
    EXPECT_EQ(bodyAtRestAcross(*tile), c.acrossFirst) << c.size << c.isVertical;
    EXPECT_EQ(bodyAtRestDown(*tile), !c.acrossFirst) << c.size << c.isVertical;
    advance(0.34);
    EXPECT_TRUE(bodyAtRestAcross(*tile) && bodyAtRestDown(*tile));
  }
  auto tile = still(0, 0, 1, 2);
  *ownPace = 0;  // the durations scale, the 0.04 s wait does not
  tile->body()->setScale(0.5f);
  tile->onStopDraggingMe();
  EXPECT_TRUE(bodyAtRestAcross(*tile));
  EXPECT_FALSE(bodyAtRestDown(*tile));
  advance(0.04);
  EXPECT_TRUE(bodyAtRestDown(*tile));
}

TEST_F(TileTest, ARefusedStepSlidesTheHeldTileBackAndJumpsThePushedOnes) {
  auto held = still(1, 1, 1, 1);
  auto pushed = still(2, 1, 2, 1);
  auto bystander = still(4, 4, 3, 1);
  advance(0.5);  // every face awake with open eyes
  // A refusal compares with these cells and returns to them, so they are recorded before a column
  // changes. The bystander's stay equal to its current cell, which marks it as not having moved.
  for (const auto& tile : {held, pushed, bystander}) {
    tile->setColBeforeSwap(tile->col());
    tile->setRowBeforeSwap(tile->row());
  }
  held->setCol(2);
  held->easeToNewLocation();
  pushed->setCol(1);
  pushed->easeToNewLocation();
  advance(0.1);

  // The flag tells the held tile from the others: true slides it back and leaves it awake, false
  // makes a moved tile jump back and sleep.
  held->onMoveTileInDirectionFail(true);
  pushed->onMoveTileInDirectionFail(false);
  bystander->onMoveTileInDirectionFail(false);
  EXPECT_EQ(held->col(), 1);
  EXPECT_EQ(pushed->col(), 2);
  EXPECT_EQ(pushed->x(), 2 * D) << "a pushed tile jumps back";
  EXPECT_FALSE(pushed->face()->isAwake());
  EXPECT_EQ(pushed->face()->eyeLeft()->currentFrame(), TileFace::EYE_FRAME_ASLEEP);
  EXPECT_TRUE(held->face()->isAwake());
  EXPECT_EQ(held->face()->faceBody()->x(), 0) << "the held tile's face recentres at once";
  EXPECT_TRUE(bystander->face()->isAwake()) << "a tile that did not move is left alone";
  advance(0.25);
  EXPECT_NE(held->x(), D);
  advance(0.25);
  EXPECT_EQ(held->x(), D);
  EXPECT_EQ(pushed->x(), 2 * D);


  // Cancelling a move relies on its own saved cell, recorded here. The final wait outlasts the
  // step's slide, so a slide left running would carry the tile off to 3 * D.
  held->rememberColAndRowBeforeMove();
  held->setCol(3);
  held->easeToNewLocation();
  advance(0.1);
  held->revertToSpaceBeforeMoveBegan();
  EXPECT_EQ(held->col(), 1);
  EXPECT_EQ(held->x(), D) << "a cancelled move puts it back at once";
  advance(0.3);
  EXPECT_EQ(held->x(), D);
}

TEST_F(TileTest, ABlockerShakesInTheRefusedDirectionAndAWallDoesNot) {
  auto tile = still(1, 1, 1, 1);
  tile->shakeMeFromPreventingTileDraggingMove(1, 0);
  // The body leaps 4 units in the refused direction within the call, to 34 + 4 = 38, and is back
  // at 34 by 0.7 s.
  EXPECT_EQ(tile->body()->x(), D / 2 + 4);
  EXPECT_EQ(tile->body()->y(), D / 2);
  advance(0.7);
  EXPECT_EQ(tile->body()->x(), D / 2);

  auto wall = DestructibleTile::create(services());
  wall->initializeAsDestructibleTile(0, 0, 1, false, 2);
  wall->shakeMeFromPreventingTileDraggingMove(0, -1);
  EXPECT_EQ(wall->body()->y(), 0);
}

TEST_F(TileTest, AMatchedTileStopsWhereItIsHeadedAndSlidesToTheMergePoint) {
  auto tile = still(1, 1, 1, 1);
  tile->setCol(2);
  tile->easeToNewLocation();
  advance(0.1);
  // The merge point uses the same units as x and y and is set before onMatch(); halfway between
  // the two columns is 1.5 * 68 = 102.
  tile->mergeXPos = 1.5 * D;
  tile->mergeYPos = D;
  tile->onMatch();
  EXPECT_EQ(tile->x(), 2 * D) << "put at its cell at once";
  advance(0.2);
  EXPECT_EQ(tile->x(), 1.5 * D);
  advance(0.2);
  EXPECT_EQ(tile->x(), 1.5 * D) << "the step's slide was stopped";
}

TEST_F(TileTest, TheDanceKickSwingsTheBodyUpThenDown) {
  auto tile = still(1, 1, 1, 1);
  tile->fallAsleepImmediately();
  tile->startPartyDancing(0.5);
  EXPECT_TRUE(tile->isPartyDancing());
  advance(0.49);
  // The dance is moved by update(), not by the clock. Until the delay is over a tick must leave
  // the scale at 1, although isPartyDancing() is already true.
  tile->update(0.03);
  EXPECT_EQ(tile->body()->scaleY(), 1) << "no kick before its delay";
  advance(0.01);
  EXPECT_TRUE(tile->face()->isAwake());
  EXPECT_TRUE(tile->face()->isDraggingMe());
  std::vector<float> heights;
  // Only ticks pass here: after the fourth, 0.12 s of them, the body is near 1.37 of its height,
  // and after the eleventh, 0.33 s, near 0.70.
  for (int tick = 0; tick < 11; ++tick) {
    tile->update(0.03);
    heights.push_back(tile->body()->scaleY());
  }
  EXPECT_NEAR(heights[3], 1.37, 0.01);
  EXPECT_NEAR(heights[10], 0.70, 0.01);

  auto wall = DestructibleTile::create(services());
  wall->initializeAsDestructibleTile(0, 0, 1, false, 2);
  wall->startPartyDancing(0);
  wall->doADancingWaveWithDelay(0);
  advance(0.1);
  wall->update(0.03);
  EXPECT_FALSE(wall->isPartyDancing());
  EXPECT_EQ(wall->body()->scaleY(), 1);
}

TEST_F(TileTest, TheCalloutHighlightPulsesFromPointFourThenBetweenPointThreeAndZero) {
  auto tile = still(0, 0, 1, 1);
  tile->addFUECalloutHighlight();
  const auto highlight = tile->fueCalloutHighlight();
  ASSERT_NE(highlight, nullptr);
  EXPECT_EQ(highlight->parent(), tile->body().get()) << "it squashes with the body";
  EXPECT_EQ(highlight->texture(), texture("tileHighlight_1"));
  EXPECT_EQ(highlight->blendMode(), platform::BlendMode::Add);
  EXPECT_FLOAT_EQ(highlight->width(), D);
  EXPECT_FLOAT_EQ(highlight->alpha(), 0.4f);
  // The checks sit on the turning points, 0.44 s apart: 0.4 falls to 0.3 once, then the alpha
  // swings from 0.3 to 0 and back.
  advance(0.44);
  EXPECT_FLOAT_EQ(highlight->alpha(), 0.3f);
  advance(0.44);
  EXPECT_FLOAT_EQ(highlight->alpha(), 0);
  advance(0.44);
  EXPECT_FLOAT_EQ(highlight->alpha(), 0.3f);
  advance(0.22);
  // 0.22 s is half of a fall, so the second call finds the pulse part way down and must carry on
  // from that alpha.
  const float now = highlight->alpha();
  tile->addFUECalloutHighlight();
  EXPECT_EQ(tile->fueCalloutHighlight(), highlight) << "one image";
  EXPECT_EQ(highlight->alpha(), now) << "the pulse restarts from where it is";
  advance(0.44);
  EXPECT_FLOAT_EQ(highlight->alpha(), 0.3f);
  tile->removeFUECalloutHighlight();
  EXPECT_FALSE(highlight->visible());
}

TEST_F(TileTest, TheCalloutBorderFramesTheCellsAndTurnsForAnUprightPair) {
  auto upright = still(0, 0, 1, 2, true);
  upright->addFUECalloutBorder();
  const auto border = upright->fueCalloutBorder();
  ASSERT_NE(border, nullptr);
  EXPECT_EQ(border->parent(), upright.get());
  EXPECT_EQ(border->texture(), texture("tileCalloutBorder_2h"));
  EXPECT_EQ(border->color(), 0xF7113Bu);
  EXPECT_FLOAT_EQ(border->alpha(), 0.8f);
  // The bounds are taken in the tile's coordinates, so they include the turn of the flat picture;
  // the margin is split evenly between opposite sides.
  const auto bounds = border->getBounds(upright.get());
  const double margin = 20 * grid().gameScale();
  EXPECT_NEAR(bounds.width, D + margin, 0.01);
  EXPECT_NEAR(bounds.height, 2 * D + margin, 0.01);
  EXPECT_NEAR(bounds.x, -margin / 2, 0.01);
  // Removing hides the border and keeps the object, which the next request shows again.
  upright->removeFUECalloutBorder();
  EXPECT_FALSE(border->visible());
  upright->addFUECalloutBorder();
  EXPECT_TRUE(border->visible());
  EXPECT_EQ(upright->fueCalloutBorder(), border);

  auto single = still(0, 0, 1, 1);
  single->addFUECalloutBorder();
  EXPECT_EQ(single->fueCalloutBorder()->texture(), texture("tileCalloutBorder_3"));
}

TEST_F(TileTest, ATileDestroyedBeforeItsGrowInNeverShows) {
  auto tile = make(0, 0, 1, 2);
  // The tile is still within its 0.2 s of hiding, so the pending reveal must be cancelled along
  // with it.
  tile->destroy();
  advance(2);
  EXPECT_FALSE(tile->visible());
  EXPECT_TRUE(tile->isDisposed());
  EXPECT_EQ(layer->numChildren(), 0);
}

// Everything a tile, its face and toxins scheduled ends with it, whether it is destroyed or
// simply dropped; the sanitizers see any callback that runs into freed memory.
TEST_F(TileTest, EveryAnimationDiesWithItsTile) {
  for (const bool destroy : {true, false}) {
    std::vector<std::weak_ptr<Tile>> gone;
    {
      // Both tiles are left with unfinished work: at 0.05 s the first is still hidden, and the
      // second has a wave that is not due until 1.2 s.
      auto growing = make(0, 0, 1, 3, false, false, true, 2);
      auto busy = still(2, 2, 2, 1);
      busy->animateInPart1(0.1, 0.6);
      busy->startPartyDancing(0.2);
      busy->doADancingWaveWithDelay(1.2);
      busy->addFUECalloutHighlight();
      busy->onStartDraggingMe();
      busy->setCol(3);
      busy->easeToNewLocation();
      busy->fallAsleep();
      advance(0.05);
      for (const auto& tile : {growing, busy}) {
        gone.push_back(tile);
        if (destroy) {
          tile->destroy();
        } else {
          // This gives up the layer's reference, so the local pointers are the last owners and go
          // at the end of the block.
          tile->removeFromParent();
        }
      }
    }
    for (const auto& tile : gone) EXPECT_TRUE(tile.expired()) << "nothing scheduled keeps it alive";
    // Runs past the longest delay set above, so a callback that outlived its tile would fire here.
    advance(3);
  }
}

}  // namespace
}  // namespace pelloria
