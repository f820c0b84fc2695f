#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GameInProcess.h"
#include "PaintingRuntime.h"
#include "core/CommonManagers.h"
#include "core/TraceCapture.h"
#include "core/common/SeededRandomSource.h"
#include "core/eventbus/IQorEventBus.h"
#include "data/DataManager.h"
#include "data/LevelFile.h"
#include "data/LevelFileFixture.h"
#include "engine/Board.h"
#include "engine/GamePanel.h"
#include "events/GameEvent.h"
#include "events/GameFlowEvent.h"
#include "game/GameFlowDirector.h"
#include "platform/events/Listener.h"

namespace pelloria::e2e {

// Level texts: the layout's lines, top row first ("o" is sand, which never matches).
inline std::string levelText(int movesAllowed, const std::vector<std::string>& lines, const std::string& extra = "") {
  std::string text = "<_nMovesAllowed>" + std::to_string(movesAllowed) + "</_nMovesAllowed><_gLayout>";
  for (const auto& line : lines) text += "\n\t" + line;
  return text + "\n</_gLayout>" + extra;
}
inline std::string glassGoal() { return "<GoalCriteria><doClearGlass/></GoalCriteria>"; }
inline std::string glassLines(const std::vector<std::string>& lines) {
  std::string text = "<_gGlassSpaces>";
  for (const auto& line : lines) text += "\n\t" + line;
  return text + "\n</_gGlassSpaces>";
}
// Six rows: a red pair split by sand on the top row, over single glass that the pair's merge
// clears. Dragging (0, 0) right makes the one move of the level.
inline std::string oneMoveLevel(int movesAllowed, bool withGoal = true) {
  return levelText(movesAllowed, {"1o1ooo", "oooooo", "oooooo", "oooooo", "oooooo", "oooooo"},
                   glassLines({"ossooo", "oooooo", "oooooo", "oooooo", "oooooo", "oooooo"}) +
                       (withGoal ? glassGoal() : ""));
}

// The whole game on virtual time, started from an application folder of its own whose level
// file is the test's, and painted into a software surface. Every trace line (analytics reports
// among them) and every screen-flow event the director hears ("flow <type>") is kept in order.
class PlayScreenFixture : public GameInProcess {
 protected:
  static constexpr const char* FLOW_EVENTS[] = {
      GameFlowEvent::OPEN_GAME_PANEL,         GameFlowEvent::CLOSE_GAME_PANEL,    GameFlowEvent::OPEN_GAME_OVER_POPUP,
      GameFlowEvent::OPEN_OUT_OF_MOVES_POPUP, GameFlowEvent::BACK_BUTTON_PRESSED, GameFlowEvent::OPEN_LEVEL_SELECT_PANEL};

  static constexpr const char* BANNER = "GoalBannerPopup";

  void SetUp() override {
    GameInProcess::SetUp();
    GamePanel::boardRandom = &random;
  }
  std::shared_ptr<platform::HeadlessRuntime> makeRuntime() override {
    const std::string app = (folder / "app").string();
    if (paints) return painting = std::make_shared<PaintingRuntime>(app);
    return std::make_shared<platform::HeadlessRuntime>(
        platform::HeadlessRuntime::Options{.stage = {480, 762}, .applicationDirectory = app});
  }
  void TearDown() override {
    starter.reset();
    runtime.reset();
    painting.reset();
    GamePanel::boardRandom = nullptr;
    GameInProcess::TearDown();
  }

  // The built application folder, but with the fixture's level file unless the test plays the
  // shipped one.
  void startGame() {
    namespace fs = std::filesystem;
    const fs::path built = PELLORIA_BINARY_DIR, app = folder / "app";
    fs::create_directories(app / "assets" / "config");
    for (const char* shared :
         {"assets/data", "assets/platform", "assets/sounds", "assets/textures", "assetsPlatformSpecific"})
      fs::create_directory_symlink(built / shared, app / shared);
    for (const auto& entry : fs::directory_iterator(built / "assets" / "config"))
      if (usesShippedLevels || entry.path().filename() != fs::path(LevelFile::PATH).filename())
        fs::create_symlink(entry.path(), app / "assets" / "config" / entry.path().filename());
    if (!usesShippedLevels) std::ofstream(app / LevelFile::PATH) << levels.text();
    start();
    for (const char* type : FLOW_EVENTS) bus().addDisplayEventListener(type, _onFlowEvent);
  }

  // The level's screen, past the goal banner: a touch sends it off, as a player's would.
  void openLevel(int level, bool isBonus = false) {
    data().setCurrentLevel(level);
    data().setIsBonusLevel(isBonus);
    send(GameFlowEvent::OPEN_GAME_PANEL);
    const auto open = openPanels();
    if (std::find(open.begin(), open.end(), BANNER) != open.end()) sendOffTheBanner();
  }
  void sendOffTheBanner() {
    runtime->advance(1500);
    tap();
    runtime->advance(1500);
  }
  // A finger down and up in frames of their own, as in a quick tap; by default over the board.
  void tap(float x = 240, float y = 381) {
    runtime->postTouch({platform::RawTouch::Phase::Began, x, y});
    runtime->runFrames(1);
    runtime->postTouch({platform::RawTouch::Phase::Ended, x, y});
    runtime->runFrames(1);
  }
  void send(const char* type) {
    GameFlowEvent event(type);
    bus().dispatchDisplayEvent(event);
    runtime->runFrames(1);
  }
  void sendGameEvent(const char* type) {
    GameEvent event(type);
    bus().dispatchDisplayEvent(event);
    runtime->runFrames(1);
  }

  std::shared_ptr<GamePanel> screen() const {
    for (const auto& panel : game()->gameFlowDirector()->activePanels())
      if (auto found = std::dynamic_pointer_cast<GamePanel>(panel)) return found;
    return nullptr;
  }

  const GridGeometry& grid() const { return screen()->board()->geometry(); }

  // A finger pressed on the cell's centre, moved a cell per letter (L, R, U, D) with the board's
  // step time between, and lifted where it is; then the board settles.
  void drag(int col, int row, const std::string& steps, double settleMs = 1500) {
    const double d = grid().tileDiameter();
    float x = static_cast<float>(grid().gridX() + (col + 0.5) * d);
    float y = static_cast<float>(grid().gridY() + (row + 0.5) * d);
    runtime->postTouch({platform::RawTouch::Phase::Began, x, y});
    runtime->advance(60);
    for (char step : steps) {
      x += static_cast<float>(step == 'R' ? d : step == 'L' ? -d : 0);
      y += static_cast<float>(step == 'D' ? d : step == 'U' ? -d : 0);
      runtime->postTouch({platform::RawTouch::Phase::Moved, x, y});
      runtime->advance(150);
    }
    runtime->postTouch({platform::RawTouch::Phase::Ended, x, y});
    runtime->advance(settleMs);
  }

  // The kept lines from index `from` on that start with `prefix`.
  std::vector<std::string> traced(const std::string& prefix, std::size_t from = 0) const {
    std::vector<std::string> lines;
    for (std::size_t i = from; i < trace.size(); ++i)
      if (trace[i].rfind(prefix, 0) == 0) lines.push_back(trace[i]);
    return lines;
  }
  // Index of the first kept line starting with `prefix` at or after `from`; -1 when none.
  int indexOf(const std::string& prefix, int from = 0) const {
    for (int i = from; i < static_cast<int>(trace.size()); ++i)
      if (trace[i].rfind(prefix, 0) == 0) return i;
    return -1;
  }

  CommonManagers& managers() const { return *CommonManagers::instance(); }
  DataManager& data() const { return *managers().dataManager(); }
  IQorEventBus& bus() const { return *managers().eventBus(); }

  bool paints = false;  // only a picture test pays for drawing every frame
  bool usesShippedLevels = false;
  LevelFileFixture levels;
  SeededRandomSource random{11};
  std::shared_ptr<PaintingRuntime> painting;
  testing::TraceCapture traceCapture;
  std::vector<std::string>& trace = traceCapture.lines;

 private:
  platform::Listener _onFlowEvent =
      platform::makeListener([this](platform::Event& event) { trace.push_back("flow " + event.type()); });
};

}  // namespace pelloria::e2e
