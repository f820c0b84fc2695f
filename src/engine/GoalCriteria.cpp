/*
 * Holds a level's goals and turns them into HUD placards, banner and failure texts, a win
 * percentage and the end-of-game payload. Goals enter through setCriteria, which builds the
 * placards; live progress is read on demand from the board's counts or the data manager through
 * valueOf. Several goals can be set at once, but the texts, the game type and the percentage speak
 * only for the one firstGoal picks. setInitialValues has to run while the board still holds its
 * starting objects, because the percentage of a clearing goal is measured against those counts.
 */
#include "engine/GoalCriteria.h"

#include <algorithm>
#include <cmath>

#include "core/common/StringUtility.h"
#include "core/ui/QorTextField.h"
#include "data/DataManager.h"
#include "engine/Board.h"
#include "engine/IGamePanel.h"
#include "engine/IGamePanel.h"
#include "engine/IGameUI.h"
#include "engine/IGoalBannerPopup.h"
#include "engine/model/BoardStats.h"
#include "engine/model/GridGeometry.h"
#include "engine/objects/Tile.h"
#include "engine/ui/GoalCriterionTextField.h"
#include "platform/display/Image.h"

namespace pelloria {
namespace {

constexpr double PLACARD_GLASS_SCALE = 0.75;
constexpr double GLASS_ICON_SIZE = 40;
constexpr double TOXIN_ICON_SIZE = 20;
constexpr double WALL_ICON_SIZE = 40;

std::string plain(double number) { return StringUtility::numberToString(number); }

// Plural endings of the failure texts: "s" unless exactly one.
std::string unlessOne(int n, const char* many, const char* one = "") { return n == 1 ? one : many; }

// Returns a sprite even when the picture can't be found; it is then empty, so callers get no null
// from here.
std::shared_ptr<platform::Sprite> pictureIcon(const GridObject::Services& services, const char* name, double size) {
  auto icon = platform::Sprite::create();
  if (const auto image = services.image(name)) {
    image->setWidth(static_cast<float>(size));
    image->setHeight(static_cast<float>(size));
    icon->addChild(image);
  }
  return icon;
}

}  // namespace

// Negative numbers become 0, which the other methods read as "goal not set". The clamping has to
// come before the placards and the count, since both read _goals.
void GoalCriteria::setCriteria(const Goals& goals) {
  _goals = goals;
  // A number goal exists only above 0.
  _goals.score = std::max(0.0, _goals.score);
  _goals.mamaMatches = std::max(0, _goals.mamaMatches);
  _goals.minTileScore = std::max(0.0, _goals.minTileScore);
  addGoalCriterionTextsToGameUI();
  if (const auto data = _dataManager.lock()) data->setNumGoalCriteria(numGoals());
}

// Each condition adds 0 or 1, so a level asking for 5000 points and cleared glass counts 2.
int GoalCriteria::numGoals() const {
  return (_goals.score > 0) + (_goals.mamaMatches > 0) + (_goals.minTileScore > 0) + _goals.doClearGlass +
         _goals.doClearToxins + _goals.doClearImmovableTiles + _goals.doClearWalls;
}

std::shared_ptr<IGameUI> GoalCriteria::gameUI() const {
  const auto panel = _gamePanel.lock();
  return panel ? panel->gameUI() : nullptr;
}

// Picks the goal that speaks for the level when several are set: clearing goals win over number
// goals, and score comes last. A level with toxins to clear and a score to reach is therefore a
// toxins level in its banner, failure text, game type and percentage. A number goal is returned
// only when its target is above 0, which keeps the divisions in calculateCappedPercentWinProgress
// away from zero.
GoalCriteria::Goal GoalCriteria::firstGoal() const {
  if (_goals.doClearGlass) return Goal::Glass;
  if (_goals.doClearToxins) return Goal::Toxins;
  if (_goals.doClearImmovableTiles) return Goal::Immovables;
  if (_goals.doClearWalls) return Goal::Walls;
  if (_goals.mamaMatches > 0) return Goal::MamaMatches;
  if (_goals.minTileScore > 0) return Goal::MinTileScore;
  if (_goals.score > 0) return Goal::Score;
  return Goal::None;
}

// The wording depends on the board's largest tile size: up to 2 it is MINI_MAMAS, otherwise, or
// without a board, MAMA_MATCHES.
std::string GoalCriteria::mamaName() const {
  const auto ui = gameUI();
  const auto board = ui ? ui->board() : nullptr;
  return board && board->geometry().maxTileSize() <= 2 ? MINI_MAMAS : MAMA_MATCHES;
}

// Takes its sources as arguments instead of reading members, so the placards' callbacks can call
// it with their own weak pointers and need no GoalCriteria. For a clearing goal the result is what
// is left and falls towards 0; for a number goal it is what has been reached and rises towards the
// target.
double GoalCriteria::valueOf(Goal goal, const std::weak_ptr<DataManager>& dataManager,
                             const std::weak_ptr<IGamePanel>& gamePanel) {
  const auto data = dataManager.lock();
  const auto panel = gamePanel.lock();
  // Static because counts may be bound to it by reference; it stands in when the play screen is
  // gone.
  static const BoardStats none;
  const BoardStats& counts = panel ? panel->boardStats() : none;
  switch (goal) {
    case Goal::Glass: return counts.numGlass();
    case Goal::Toxins: return counts.numToxins();
    case Goal::Immovables: return counts.numImmovableTiles();
    case Goal::Walls: return counts.numWalls();
    case Goal::MamaMatches: return data ? data->mamaMatchesMade() : 0;
    // The fraction is dropped before any comparison, so a lowest tile of 3.9 counts as 3 and does
    // not meet a target of 4.
    case Goal::MinTileScore: return std::trunc(counts.lowestTileValue());
    case Goal::Score: return data ? data->score() : 0;
    case Goal::None: break;
  }
  return 0;
}

double GoalCriteria::currentValue(Goal goal) const { return valueOf(goal, _dataManager, _gamePanel); }

void GoalCriteria::addGoalCriterionTextsToGameUI() {
  const auto ui = gameUI();
  const auto layer = ui ? ui->goalsLayer() : nullptr;
  const auto board = ui ? ui->board() : nullptr;
  // Without a goals layer or a board nothing is touched: placards already there stay as they are.
  if (!layer || !board) return;
  // The old placards go first, so that setting criteria a second time replaces them instead of
  // stacking a second set on the layer.
  for (const auto& text : ui->goalCriterionTexts()) text->destroy();
  const GridObject::Services& services = board->services().objects;
  IGameUI::GoalCriterionTexts texts;
  // isCount picks the direction of the test: a clearing goal is met when its count is down to 0, a
  // number goal when its value reaches the target. Clearing goals pass 0 as their target, and
  // their test ignores it.
  const auto add = [&](const char* name, const char* verb, Goal goal, double target, bool isCount) {
    // The placards may outlive the data manager and the play screen in a test's teardown: they
    // read them weakly.
    auto value = [data = _dataManager, panel = _gamePanel, goal] { return valueOf(goal, data, panel); };
    auto test = [data = _dataManager, panel = _gamePanel, goal, target, isCount] {
      const double current = valueOf(goal, data, panel);
      return isCount ? current <= 0 : current >= target;
    };
    texts.push_back(GoalCriterionTextField::create(services, name, verb,
                                                   makeIcon(goal, PLACARD_GLASS_SCALE), std::move(value),
                                                   std::move(test), target));
  };
  // Number goals are added before clearing goals here, so the order of the placards is not the
  // priority order of firstGoal.
  if (_goals.score > 0) add(SCORE, "", Goal::Score, _goals.score, false);
  if (_goals.mamaMatches > 0) add(MAMA_MATCHES, "", Goal::MamaMatches, _goals.mamaMatches, false);
  if (_goals.minTileScore > 0) add(MIN_TILE_SCORE, "", Goal::MinTileScore, _goals.minTileScore, false);
  if (_goals.doClearGlass) add(CLEAR_GLASS, "Break", Goal::Glass, 0, true);
  if (_goals.doClearToxins) add(CLEAR_TOXINS, "Clear", Goal::Toxins, 0, true);
  if (_goals.doClearImmovableTiles) add(CLEAR_IMMOVABLES, "Clear", Goal::Immovables, 0, true);
  if (_goals.doClearWalls) add(CLEAR_WALLS, "Clear", Goal::Walls, 0, true);
  for (const auto& text : texts) layer->addChild(text);
  // The list is moved away here, so the loop that puts the placards on the layer has to run before
  // it.
  ui->setGoalCriterionTexts(std::move(texts));
}

// Returns null for the number goals, for no goal and when there is no board, so callers must
// accept a missing icon. Only the glass icon follows glassScale: 40 * 0.75 = 30 on a placard, 40
// in the banner.
std::shared_ptr<platform::Sprite> GoalCriteria::makeIcon(Goal goal, double glassScale) const {
  const auto ui = gameUI();
  const auto board = ui ? ui->board() : nullptr;
  if (!board) return nullptr;
  const GridObject::Services& services = board->services().objects;
  switch (goal) {
    case Goal::Glass: return pictureIcon(services, "glassSpace1", GLASS_ICON_SIZE * glassScale);
    case Goal::Toxins: return pictureIcon(services, "toxinIcon", TOXIN_ICON_SIZE);
    case Goal::Walls: return pictureIcon(services, "destructibleTile1", WALL_ICON_SIZE);
    case Goal::Immovables: {
      // A tile of the level's grid drawn at the icon's cell size.
      auto grid = std::make_shared<GridGeometry>(services.grid());
      grid->setTileDiameter(ICON_TILE_DIAMETER);
      // The services are copied so that only this tile gets the resized grid; the board's own
      // services keep theirs.
      GridObject::Services iconServices = services;
      iconServices.geometry = std::move(grid);
      auto tile = Tile::create(std::move(iconServices));
      tile->initialize(0, 0, 1, 1, false, false, 1, false, 0);
      return tile;
    }
    default: return nullptr;
  }
}

// Stores the starting counts that the percentage divides by. The data manager is left empty
// because the clearing goals read only the board's counts. Calling this again in mid-level would
// move the baseline and make the progress drop.
void GoalCriteria::setInitialValues() {
  for (const Goal goal : CLEAR_GOALS)
    _initialValues[static_cast<std::size_t>(goal)] = static_cast<int>(valueOf(goal, {}, _gamePanel));
}

std::string GoalCriteria::getGameType() const {
  switch (firstGoal()) {
    case Goal::Glass: return "glass";
    case Goal::Toxins: return "toxins";
    case Goal::Immovables: return "immovables";
    case Goal::Walls: return "walls";
    case Goal::MamaMatches: return "mamaMatches";
    case Goal::MinTileScore: return "minTileScore";
    case Goal::Score: return "score";
    case Goal::None: break;
  }
  return NO_GOAL_SPECIFIED;
}

// Fills the popup from the leading goal alone. The icon is handed over only if there is one, while
// the text is set whenever the popup has a field, so with no goal the field is emptied.
void GoalCriteria::prepareGoalBannerPopup(IGoalBannerPopup& popup) const {
  const Goal goal = firstGoal();
  std::string text;
  switch (goal) {
    case Goal::Glass: text = "Shatter all the Glass!\n"; break;
    case Goal::Toxins: text = "Remove all the Toxins!\n"; break;
    case Goal::Immovables: text = "Free the\nLocked Buddies!\n"; break;
    case Goal::Walls: text = "Break all the Blockers\n"; break;
    case Goal::MamaMatches: text = "Make " + plain(_goals.mamaMatches) + " " + mamaName() + "!\n"; break;
    case Goal::MinTileScore: text = "Have a minimum tile value of at least " + plain(_goals.minTileScore) + "!\n"; break;
    case Goal::Score: text = "Score " + plain(_goals.score) + "!\n"; break;
    case Goal::None: break;
  }
  if (auto icon = makeIcon(goal, 1)) popup.acceptIconImageFromGoalCriteria(std::move(icon));
  if (const auto field = popup.goalCriteriaText()) field->setText(text);
}

// Words the leading goal's shortfall from the value at the time of the call, cut to a whole
// number. The endings follow that number: 1 gives "1 Locked Buddy left", 3 gives "3 Locked Buddies
// left".
std::string GoalCriteria::getFailureExplanation() const {
  const Goal goal = firstGoal();
  const int n = static_cast<int>(currentValue(goal));
  const std::string count = std::to_string(n);
  switch (goal) {
    case Goal::Glass: return count + " Glass left\n";
    case Goal::Toxins: return count + " Toxin" + unlessOne(n, "s") + " left\n";
    case Goal::Immovables: return count + " Locked Budd" + unlessOne(n, "ies", "y") + " left\n";
    case Goal::Walls: return count + " Blocker" + unlessOne(n, "s") + " left\n";
    case Goal::MamaMatches: return count + " / " + plain(_goals.mamaMatches) + " " + mamaName() + " created";
    case Goal::MinTileScore:
      return "You didn't have a minimum tile value of at least " + plain(_goals.minTileScore) +
             ". (Your lowest tile value was " + count + ")\n";
    case Goal::Score: return "You didn't score " + plain(_goals.score) + ".\n";
    case Goal::None: break;
  }
  return {};
}

// Gives 0 to 100 for the leading goal. Clearing goals count down from their starting value: 20
// toxins at the start and 5 left give 1 - 5 / 20 = 0.75, so 75. Number goals divide what is
// reached by the target: 3 matches of 4 also give 75.
double GoalCriteria::calculateCappedPercentWinProgress() const {
  const Goal goal = firstGoal();
  const double current = currentValue(goal);
  const auto cleared = [current](int initial) {
    // Nothing to clear at the start: the goal is met while nothing has come back.
    if (initial <= 0) return current <= 0 ? 1.0 : 0.0;
    return 1 - current / initial;
  };
  // Stays 1 when the level has no goal, which reports 100.
  double progress = 1;
  switch (goal) {
    case Goal::Glass:
    case Goal::Toxins:
    case Goal::Immovables:
    case Goal::Walls: progress = cleared(_initialValues[static_cast<std::size_t>(goal)]); break;
    case Goal::MamaMatches: progress = current / _goals.mamaMatches; break;
    case Goal::MinTileScore: progress = current / _goals.minTileScore; break;
    case Goal::Score: progress = current / _goals.score; break;
    case Goal::None: break;
  }
  // The clamp handles both ends: 12 toxins left from a starting 10 would give -0.2 and become 0,
  // and a score past its target stays at 100.
  return std::clamp(progress, 0.0, 1.0) * 100;
}

// Gathers the figures for the end of a level. With the data manager gone the result is an empty
// object, so readers can't count on any key being there.
GoalCriteria::Payload GoalCriteria::makeEndGamePayload() const {
  Payload payload = Payload::object();
  const auto data = _dataManager.lock();
  if (!data) return payload;
  // The goal entries appear only when at least one goal is unmet; a won level carries none of
  // them.
  if (!data->areAllGoalsFulfilled()) addUnmetGoals(payload);
  const auto& player = *data->playerData();
  payload["IsHardMode"] = data->isHardMode();
  // A tiny lift keeps 30 computed as 29.999... from losing its last hundredth.
  payload["PercentWinProgress"] = std::trunc(calculateCappedPercentWinProgress() * 100 + 1e-6) / 100;
  payload["LevelKey"] = data->currentLevelKey().empty() ? LevelDescription::UNSPECIFIED_KEY : data->currentLevelKey();
  payload["NumLivesLeft"] = player.getNumLivesLeft();
  payload["NumLevelsWonThisSession"] = player.numLevelsWonThisSession();
  payload["NumLevelsLostThisSession"] = player.numLevelsLostThisSession();
  payload["NumLevelsStartedThisSession"] = player.numLevelsStartedThisSession();
  // A level without a move limit has a negative count left, and no surplus.
  payload["NumSurplusMoves"] = std::max(0, data->numSurplusMovesOnLevelEnd());
  payload["NumMovesMade"] = data->numMovesMade();
  const auto panel = _gamePanel.lock();
  payload["NumExtraMovePurchases"] = panel ? panel->numExtraMovesPurchases() : 0;
  return payload;
}

// Adds an entry for every goal that is set, including those already met: with toxins cleared but
// glass remaining, ToxinsLeft is there as 0. The clearing goals and the matches are written as
// whole numbers, the other two as text such as "3 / 5".
void GoalCriteria::addUnmetGoals(Payload& payload) const {
  const auto count = [this](Goal goal) { return static_cast<int>(currentValue(goal)); };
  const auto outOf = [this](Goal goal, double target) { return plain(currentValue(goal)) + " / " + plain(target); };
  if (_goals.doClearGlass) payload["GlassLeft"] = count(Goal::Glass);
  if (_goals.doClearToxins) payload["ToxinsLeft"] = count(Goal::Toxins);
  if (_goals.doClearImmovableTiles) payload["ImmovablesLeft"] = count(Goal::Immovables);
  if (_goals.doClearWalls) payload["WallsLeft"] = count(Goal::Walls);
  // Below 0 when this goal is passed and another one is not met.
  if (_goals.mamaMatches > 0) payload["MamaMatchesLeft"] = _goals.mamaMatches - count(Goal::MamaMatches);
  if (_goals.minTileScore > 0) payload["MinTileScoreRequired"] = outOf(Goal::MinTileScore, _goals.minTileScore);
  if (_goals.score > 0) payload["ScoreRequired"] = outOf(Goal::Score, _goals.score);
}

}  // namespace pelloria
