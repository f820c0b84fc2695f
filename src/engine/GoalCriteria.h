#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/LevelDescription.h"
#include "platform/json/Json.h"

namespace pelloria::platform {
class Sprite;
}

namespace pelloria {

class DataManager;
class IGamePanel;
class IGameUI;
class IGoalBannerPopup;

// The running level's goals, one object for the whole run, refilled at every level build: the
// goal placards on the HUD, the texts of the goal banner and of the out-of-moves popup, the
// goal type, the player's progress and the payload of a gameplay's end. The banner, the failure
// text, the type and the progress speak of the first goal in priority order; every goal present
// must be met.
class GoalCriteria {
 public:
  using Goals = LevelDescription::Goals;
  using Payload = platform::json::Value;  // an object whose keys keep their order

  static constexpr const char* SCORE = "Score";
  static constexpr const char* MAMA_MATCHES = "Mama Matches";
  static constexpr const char* MIN_TILE_SCORE = "Lowest Tile Value";
  static constexpr const char* CLEAR_GLASS = "Glass";
  static constexpr const char* CLEAR_TOXINS = "Toxins";
  static constexpr const char* CLEAR_IMMOVABLES = "Immovables";
  static constexpr const char* CLEAR_WALLS = "Walls";
  static constexpr const char* MINI_MAMAS = "Mini Mamas";
  static constexpr const char* NO_GOAL_SPECIFIED = "[noGoalSpecified]";
  static constexpr double ICON_TILE_DIAMETER = 40;

  explicit GoalCriteria(std::weak_ptr<DataManager> dataManager = {}) : _dataManager(std::move(dataManager)) {}

  // Replaces all goals and, with a play screen whose HUD is built, the HUD's placards.
  void setCriteria(const Goals& goals);
  // The glass, toxin, immovable and wall counts at the level start, for the progress.
  void setInitialValues();
  std::string getGameType() const;
  void prepareGoalBannerPopup(IGoalBannerPopup& popup) const;
  std::string getFailureExplanation() const;
  // Only with unmet goals, one "...Left" or "...Required" key per goal; then the gameplay's summary.
  Payload makeEndGamePayload() const;
  // 0 to 100; a level without goals, or a clear goal with nothing to clear from the start, is 100.
  double calculateCappedPercentWinProgress() const;

  const Goals& goals() const { return _goals; }
  int numGoals() const;
  double scoreRequired() const { return _goals.score; }
  int mamaMatchesRequired() const { return _goals.mamaMatches; }
  double minTileScoreRequired() const { return _goals.minTileScore; }
  bool doClearGlass() const { return _goals.doClearGlass; }
  bool doClearToxins() const { return _goals.doClearToxins; }
  bool doClearImmovableTiles() const { return _goals.doClearImmovableTiles; }
  bool doClearWalls() const { return _goals.doClearWalls; }

  std::shared_ptr<IGamePanel> gamePanel() const { return _gamePanel.lock(); }
  void setGamePanel(const std::shared_ptr<IGamePanel>& panel) { _gamePanel = panel; }
  void setDataManager(std::weak_ptr<DataManager> dataManager) { _dataManager = std::move(dataManager); }

 private:
  // The clear goals come first: their start counts are kept by this order.
  enum class Goal { Glass, Toxins, Immovables, Walls, MamaMatches, MinTileScore, Score, None };
  static constexpr std::array CLEAR_GOALS = {Goal::Glass, Goal::Toxins, Goal::Immovables, Goal::Walls};

  Goal firstGoal() const;
  std::string mamaName() const;
  std::shared_ptr<IGameUI> gameUI() const;
  void addGoalCriterionTextsToGameUI();
  std::shared_ptr<platform::Sprite> makeIcon(Goal goal, double glassScale) const;
  // The counts come from the play screen's board; without either a goal counts 0.
  static double valueOf(Goal goal, const std::weak_ptr<DataManager>& dataManager,
                        const std::weak_ptr<IGamePanel>& gamePanel);
  double currentValue(Goal goal) const;
  void addUnmetGoals(Payload& payload) const;

  std::weak_ptr<IGamePanel> _gamePanel;
  std::weak_ptr<DataManager> _dataManager;
  Goals _goals;
  std::array<int, CLEAR_GOALS.size()> _initialValues{};
};

}  // namespace pelloria
