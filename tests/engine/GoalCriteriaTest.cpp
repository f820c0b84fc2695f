/*
 * Checks how a level's goal tags turn into banner texts, placards, failure messages and the data
 * sent at the end of a level. Each test plays a level whose goals are given as tags, changes the
 * counts through the board or the data manager, and reads the results from the goal criteria or
 * the HUD. Two orders matter here: the placards have their own, while banner and game type follow
 * a priority that picks one goal. The last tests look at goals that can never be met, first in
 * made-up levels and then in the shipped ones.
 */
#include "HudFixture.h"
// After the fixture, whose gmock include must come first.
#include "core/DebugTrace.h"
#include "data/LevelFile.h"
#include "engine/IGoalBannerPopup.h"
#include "engine/objects/GlassSpace.h"
#include "engine/objects/Tile.h"
#include "engine/utils/UnmeetableGoals.h"

namespace pelloria::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The goal banner as the criteria see it: its text field and the icon it was handed.
class BannerDouble : public IGoalBannerPopup {
 public:
  std::shared_ptr<QorTextField> goalCriteriaText() const override { return text; }
  void acceptIconImageFromGoalCriteria(std::shared_ptr<platform::DisplayObject> given) override {
    icon = std::move(given);
    // Keeps the text as it was when the icon arrived, so a test can tell which of the two was set
    // first.
    textWhenIconCame = text->text();
  }

  // The starting text serves as a marker: as long as it reads "before", the criteria have not
  // written to the field.
  std::shared_ptr<QorTextField> text = QorTextField::create(300, 100, "before");
  std::shared_ptr<platform::DisplayObject> icon;
  std::string textWhenIconCame;
};

std::string goalsOf(const std::string& children) { return "<GoalCriteria>" + children + "</GoalCriteria>"; }

class GoalCriteriaTest : public HudFixture {
 protected:
  // Runs the whole banner preparation on a short-lived double and returns a copy of the text, for
  // tests that do not need the icon.
  std::string banner() {
    BannerDouble popup;
    goals().prepareGoalBannerPopup(popup);
    return popup.text->text();
  }
  // Builds a fresh payload on each call, so it reflects the counts at that moment.
  double progress() { return goals().makeEndGamePayload()["PercentWinProgress"].get<double>(); }
  // Editing glass directly leaves the board's counts as they were, and progress is worked out from
  // those counts.
  void countAgain() { board->updateBoardStats(); }
};

// The name depends on the level's largest tile size. Banner, placard and failure text must agree
// on it, while the game type stays the same for both names.
TEST_F(GoalCriteriaTest, MamaMatchesAreMiniMamasOnLevelsWithTilesOfSizeTwoAtMost) {
  for (const auto& [maxSize, name] : {std::pair{2, "Mini Mamas"}, std::pair{3, "Mama Matches"}}) {
    play("<_nMaxTileSize>" + std::to_string(maxSize) + "</_nMaxTileSize>" +
         plainLevel({"123123"}, goalsOf("<_nMamaMatches>5</_nMamaMatches>")));
    EXPECT_EQ(banner(), std::string("Make 5 ") + name + "!\n");
    EXPECT_EQ(placardCaption(0), name);
    EXPECT_EQ(placardValue(0), "0 / 5");
    dataManager->setMamaMatchesMade(3);
    EXPECT_EQ(goals().getFailureExplanation(), std::string("3 / 5 ") + name + " created");
    EXPECT_EQ(goals().getGameType(), "mamaMatches");
  }
}

TEST_F(GoalCriteriaTest, FailureTextsCountWhatIsLeftInSingularAndPlural) {
  // Colour 2 under a 1 and a 3 and beside sand: nothing merges at the start.
  const std::string toxic = "<SpecificTiles>" + specific(0, 1, 2, 1, "numToxins=\"1\"") + "</SpecificTiles>";
  const std::string twoToxic = "<SpecificTiles>" + specific(0, 1, 2, 1, "numToxins=\"1\"") +
                               specific(2, 1, 2, 1, "numToxins=\"1\"") + "</SpecificTiles>";
  // Zero takes the plural, as in "0 Locked Buddies left". Glass is counted in layers: "s" has one
  // and "S" two, so "sSoooo" leaves 3.
  const struct {
    std::string level;
    const char* text;
  } cases[] = {
      {plainLevel({"123123"}, goalsOf("<doClearToxins/>") + toxic), "1 Toxin left\n"},
      {plainLevel({"123123"}, goalsOf("<doClearToxins/>") + twoToxic), "2 Toxins left\n"},
      {plainLevel({"@23123"}, goalsOf("<doClearImmovableTiles/>")), "1 Locked Buddy left\n"},
      {plainLevel({"123123"}, goalsOf("<doClearImmovableTiles/>")), "0 Locked Buddies left\n"},
      {plainLevel({"x23123"}, goalsOf("<doClearWalls/>")), "1 Blocker left\n"},
      {plainLevel({"x2x1x3"}, goalsOf("<doClearWalls/>")), "3 Blockers left\n"},
      {plainLevel({"123123"}, goalsOf("<doClearGlass/>") + glass({"sSoooo"})), "3 Glass left\n"},
      {plainLevel({"123123"}, goalsOf("<_nScore>500</_nScore>")), "You didn't score 500.\n"},
      {plainLevel({"123123"}, goalsOf("<_nMinTileScore>2</_nMinTileScore>")),
       "You didn't have a minimum tile value of at least 2. (Your lowest tile value was 1)\n"},
      {plainLevel({"123123"}), ""},
  };
  for (const auto& c : cases) {
    play(c.level);
    EXPECT_EQ(goals().getFailureExplanation(), c.text);
  }
}

// Where a level has several goals, the banner and game type speak for one. The pairs show glass
// before Mama matches, toxins and locked tiles before walls, and the lowest tile value before
// score, whatever the order of the tags.
TEST_F(GoalCriteriaTest, BannerTextsAndIconsFollowThePriorityOrder) {
  const struct {
    std::string goals;
    const char* text;
    const char* type;
    bool hasIcon;
  } cases[] = {
      {"<_nMamaMatches>2</_nMamaMatches><doClearGlass/>", "Shatter all the Glass!\n", "glass", true},
      {"<doClearWalls/><doClearToxins/>", "Remove all the Toxins!\n", "toxins", true},
      {"<doClearWalls/><doClearImmovableTiles/>", "Free the\nLocked Buddies!\n", "immovables", true},
      {"<doClearWalls/>", "Break all the Blockers\n", "walls", true},
      {"<_nScore>500</_nScore><_nMinTileScore>3.5</_nMinTileScore>",
       "Have a minimum tile value of at least 3.5!\n", "minTileScore", false},
      {"<_nScore>500</_nScore>", "Score 500!\n", "score", false},
      {"", "", "[noGoalSpecified]", false},
  };
  for (const auto& c : cases) {
    play(plainLevel({"123123"}, goalsOf(c.goals)));
    BannerDouble popup;
    goals().prepareGoalBannerPopup(popup);
    EXPECT_EQ(popup.text->text(), c.text);
    EXPECT_EQ(goals().getGameType(), c.type);
    EXPECT_EQ(popup.icon != nullptr, c.hasIcon) << c.type;
    if (c.hasIcon) {
      // The field still held its starting text when the icon came, so code that fills in the text
      // may rely on the icon being there.
      EXPECT_EQ(popup.textWhenIconCame, "before") << "the icon comes first";
    }
  }
}

// The level names glass first, yet the Mama placard has index 0, while game type and banner choose
// glass. Placard order and priority order are separate and must not be merged.
TEST_F(GoalCriteriaTest, ThePlacardsStandInPlacardOrderAndAllMustBeMet) {
  play(plainLevel({"1o1ooo"}, goalsOf("<doClearGlass/><_nMamaMatches>1</_nMamaMatches>") + glass({"oosooo"})));
  const auto texts = ui->goalCriterionTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(placardCaption(0), "Mama Matches");
  EXPECT_EQ(placardCaption(1), "Break");
  // Smaller y is higher on the screen.
  EXPECT_LT(texts[1]->y(), texts[0]->y()) << "the glass placard stands above";
  EXPECT_EQ(texts[0]->parent(), ui->goalsLayer().get());
  EXPECT_EQ(dataManager->numGoalCriteria(), 2);
  EXPECT_EQ(goals().getGameType(), "glass");
  EXPECT_EQ(banner(), "Shatter all the Glass!\n");
  // The 1 slides from column 0 onto the 1 in column 2, where the single pane lies.
  move(0, 0, "R");  // the merge breaks the glass under it
  ASSERT_EQ(board->boardStats().numGlass(), 0);
  // Glass is met but the Mama goal is not, so one met goal must not win the level.
  EXPECT_FALSE(ui->checkAreCriteriaFulfilled()) << "no Mama match yet";
  dataManager->setMamaMatchesMade(1);
  EXPECT_TRUE(ui->checkAreCriteriaFulfilled());
  EXPECT_TRUE(dataManager->areAllGoalsFulfilled());
}

// Digits beyond the second are dropped, not rounded: two of three is 66.666 and gives 66.66, not
// 66.67. Results stay within 0 and 100, and a level with nothing to clear counts as 100 instead of
// dividing by zero.
TEST_F(GoalCriteriaTest, ProgressIsCutToTwoDecimals) {
  const std::string tenGlass = glass({"ssssso", "ssssso"});
  const struct {
    const char* name;
    std::string level;
    int glassLeft;  // -1: keep the board's
    int mamaMatches;
    double percent;
  } cases[] = {
      {"7 of 10 glass left", plainLevel({"123123"}, goalsOf("<doClearGlass/>") + tenGlass), 7, 0, 30},
      {"1 of 3 Mama matches", plainLevel({"123123"}, goalsOf("<_nMamaMatches>3</_nMamaMatches>")), -1, 1, 33.33},
      {"2 of 3 Mama matches", plainLevel({"123123"}, goalsOf("<_nMamaMatches>3</_nMamaMatches>")), -1, 2, 66.66},
      {"more glass than at the start", plainLevel({"123123"}, goalsOf("<doClearGlass/>") + tenGlass), 12, 0, 0},
      {"more Mama matches than asked", plainLevel({"123123"}, goalsOf("<_nMamaMatches>3</_nMamaMatches>")), -1, 5, 100},
      {"no glass from the start", plainLevel({"123123"}, goalsOf("<doClearGlass/>")), -1, 0, 100},
      {"no goals", plainLevel({"123123"}), -1, 0, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    play(c.level);
    if (c.glassLeft >= 0) {
      // Breaks panes of the ten, or lays two more in the free column, until the count is the case's.
      while (board->boardStats().numGlass() > c.glassLeft) {
        // Takes one layer off the first pane and counts again, since the loop's condition reads
        // the counts. From ten panes, three passes leave seven.
        const GlassSpace& pane = *board->glassSpaces().at(0);
        board->addGlassSpace(pane.col(), pane.row(), pane.numGlassLeft() - 1);
        countAgain();
      }
      for (int row = 0; board->boardStats().numGlass() < c.glassLeft; ++row) {
        // Column 5 is free of glass in both rows of the layout, so two new panes raise ten to
        // twelve without replacing any.
        board->addGlassSpace(5, row, 1);
        countAgain();
      }
      // Makes sure the board really has the wanted count, or a wrong percentage could come from
      // the setup.
      ASSERT_EQ(board->boardStats().numGlass(), c.glassLeft);
    }
    dataManager->setMamaMatchesMade(c.mamaMatches);
    EXPECT_DOUBLE_EQ(progress(), c.percent);
  }
}

// While the level is not won, each of its goals is listed, even one whose own count is met: no
// walls are left and two wanted minus three made gives -1. Once the data manager says all goals
// are fulfilled, just the summary remains.
TEST_F(GoalCriteriaTest, TheEndPayloadNamesUnmetGoalsOnly) {
  play(plainLevel({"123123"}, goalsOf("<_nScore>500</_nScore><_nMamaMatches>2</_nMamaMatches><doClearWalls/>")));
  dataManager->setScore(120);
  dataManager->setMamaMatchesMade(3);
  const std::vector<std::string> summary = {
      "IsHardMode",          "PercentWinProgress", "LevelKey",       "NumLivesLeft",
      "NumLevelsWonThisSession", "NumLevelsLostThisSession", "NumLevelsStartedThisSession", "NumSurplusMoves",
      "NumMovesMade",        "NumExtraMovePurchases"};
  // Collects the names in the payload's own order, so comparing the lists checks the order as well
  // as the content.
  const auto keys = [](const GoalCriteria::Payload& payload) {
    std::vector<std::string> names;
    for (const auto& [key, value] : payload.items()) names.push_back(key);
    return names;
  };
  // ON_CALL only sets the answer; it does not demand that the call is made.
  ON_CALL(*panel, numExtraMovesPurchases()).WillByDefault(::testing::Return(2));
  const auto payload = goals().makeEndGamePayload();
  std::vector<std::string> expected = {"WallsLeft", "MamaMatchesLeft", "ScoreRequired"};
  expected.insert(expected.end(), summary.begin(), summary.end());
  EXPECT_EQ(keys(payload), expected);
  EXPECT_EQ(payload["ScoreRequired"], "120 / 500");
  EXPECT_EQ(payload["MamaMatchesLeft"], -1) << "passed while another goal is unmet";
  EXPECT_EQ(payload["WallsLeft"], 0);
  EXPECT_EQ(payload["LevelKey"], "[unspecified]");
  EXPECT_EQ(payload["NumExtraMovePurchases"], 2);
  // Without a move limit, the made moves would give a negative surplus, which is reported as 0.
  dataManager->setNumSurplusMovesOnLevelEnd(-20);  // a level without a move limit
  EXPECT_EQ(goals().makeEndGamePayload()["NumSurplusMoves"], 0);

  dataManager->setAreAllGoalsFulfilled(true);
  EXPECT_EQ(keys(goals().makeEndGamePayload()), summary) << "a won level names no goal";
}

// The icon tile is built at diameter 40 even though tiles take their size from the grid. The grid
// must have its own diameter back afterwards, or the level's tiles would be laid out wrongly.
TEST_F(GoalCriteriaTest, TheImmovableIconIsARealTileDrawnAtDiameterForty) {
  play(plainLevel({"@23123"}, goalsOf("<doClearImmovableTiles/>")));
  const double diameter = grid().tileDiameter();
  // If both diameters were equal, the later check that the level's value is back would prove
  // nothing.
  ASSERT_NE(diameter, GoalCriteria::ICON_TILE_DIAMETER);
  BannerDouble popup;
  goals().prepareGoalBannerPopup(popup);
  const auto* tile = dynamic_cast<const Tile*>(popup.icon.get());
  ASSERT_NE(tile, nullptr);
  EXPECT_FALSE(tile->isMovable());
  EXPECT_EQ(tile->myColor(), 1);
  EXPECT_EQ(grid().tileDiameter(), diameter) << "the level's diameter is back";
  EXPECT_NEAR(popup.icon->width(), GoalCriteria::ICON_TILE_DIAMETER, 2);
  // The placard shows the same kind of icon beside the count of locked tiles.
  const auto& placard = *ui->goalCriterionTexts().at(0);
  EXPECT_NE(dynamic_cast<const Tile*>(placard.iconSprite().get()), nullptr);
  // A clearing goal has no target number, so the placard shows the bare count without a slash.
  EXPECT_EQ(placard.valueLabel()->text(), "1");
}

// A number below zero and a text that is no number are both treated as if the tag were absent, so
// neither a placard nor a goal count results.
TEST_F(GoalCriteriaTest, NegativeOrMissingNumbersGiveNoGoal) {
  play(plainLevel({"123123"}, goalsOf("<_nScore>-5</_nScore><_nMamaMatches>abc</_nMamaMatches>")));
  EXPECT_TRUE(ui->goalCriterionTexts().empty());
  EXPECT_EQ(dataManager->numGoalCriteria(), 0);
  EXPECT_EQ(goals().getGameType(), "[noGoalSpecified]");
}

// This game keeps the score at 0 and every tile at generation 1, so a score goal and a lowest
// tile value above 1 can never be met.
TEST_F(GoalCriteriaTest, GoalsThatCanNeverBeMetAreReportedAtLoadWithTheLevelNumber) {
  std::vector<std::string> lines;
  // The sink refers to a local list, so the previous sink must be put back before that list goes
  // out of scope.
  const auto previous = DebugTrace::setSink([&lines](const std::string& line) { lines.push_back(line); });
  levels.level(12, plainLevel({"123123"}, goalsOf("<_nScore>500</_nScore>")));
  levels.bonusLevel(2, plainLevel({"123123"}, goalsOf("<_nMinTileScore>2</_nMinTileScore>")));
  levels.level(13, plainLevel({"123123"}, goalsOf("<_nMinTileScore>1</_nMinTileScore>")));  // met at once
  // Loading happens here, so the other levels have to be registered first. Their goals are
  // reported although level 3 is the one being played.
  build(plainLevel({"123123"}, goalsOf("<_nMamaMatches>2</_nMamaMatches>")), 3);
  DebugTrace::setSink(previous);
  std::vector<std::string> reported;
  // Loading may log other lines too, so those about goals that cannot be met are picked out.
  for (const auto& line : lines)
    if (line.find(DataManager::LOG_GOAL_NEVER_MET) != std::string::npos) reported.push_back(line);
  // Fatal, because the next lines index into the list. Level 13 must not appear: its goal of 1 is
  // already met by generation 1 tiles.
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_THAT(reported[0], HasSubstr("level 12: a score goal of 500"));
  EXPECT_THAT(reported[1], HasSubstr("bonus level 2: a lowest tile value goal of 2"));
}

TEST_F(GoalCriteriaTest, TheShippedLevelsAskOnlyForGoalsThatCanBeMet) {
  std::ifstream in(std::filesystem::path(PELLORIA_BINARY_DIR) / LevelFile::PATH);
  // A file that cannot be opened yields an empty text here, so the failure shows up in the read
  // result checked next.
  const auto read = LevelFile::read(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_TRUE(read.ok()) << read.error;
  // Goes through regular and bonus levels by index from 0 and names the level on failure, so a bad
  // one can be found at once.
  for (const bool isBonus : {false, true})
    for (int i = 0; i < read.file->numLevels(isBonus); ++i)
      EXPECT_THAT(UnmeetableGoals::of(read.file->find(i, isBonus)->goals), ::testing::IsEmpty())
          << (isBonus ? "bonus level " : "level ") << i;
}

}  // namespace
}  // namespace pelloria::test
