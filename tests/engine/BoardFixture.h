#pragma once

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/BoardObjectsFixture.h"
// After the fixture, whose gmock include must come first.
#include "BoardOnScreen.h"
#include "BoardPlayDriver.h"
#include "PlayScreenMocks.h"
#include "core/common/SeededRandomSource.h"
#include "data/LevelFileFixture.h"
#include "data/LevelsData.h"
#include "engine/Board.h"
#include "engine/BoardRelay.h"
#include "engine/PlayPartsMaker.h"
#include "engine/objects/DestructibleTile.h"
#include "engine/objects/GlassSpace.h"
#include "engine/objects/Tile.h"
#include "engine/ui/GridSpaceBacks.h"
#include "events/AchievementEvent.h"
#include "platform/display/Button.h"

namespace pelloria::test {

// Level texts: grid pictures, top row first, and specific tiles.
inline std::string grid(const char* element, const std::vector<std::string>& lines) {
  std::string text = std::string("<") + element + ">";
  for (const auto& line : lines) text += "\n\t" + line;
  return text + "\n</" + element + ">";
}
inline std::string layout(const std::vector<std::string>& lines) { return grid("_gLayout", lines); }
// At least as many lines as a 6-row layout.
inline std::string glass(std::vector<std::string> lines) {
  while (lines.size() < 6) lines.emplace_back("oooooo");
  return grid("_gGlassSpaces", lines);
}
// A 6 x 6 level of sand ("o", which never matches) below the given lines.
inline std::string plainLevel(std::vector<std::string> lines, const std::string& extra = "") {
  while (lines.size() < 6) lines.emplace_back("oooooo");
  return "<_nMovesAllowed>20</_nMovesAllowed>" + layout(lines) + extra;
}
inline std::string specific(int col, int row, int color, int size, const std::string& more = "") {
  return "<t col=\"" + std::to_string(col) + "\" row=\"" + std::to_string(row) + "\" color=\"" +
         std::to_string(color) + "\" size=\"" + std::to_string(size) + "\" " + more + "/>";
}

// The children of a level of the shipped level file.
inline std::string shippedLevel(int level) {
  std::ifstream file(std::string(PELLORIA_SOURCE_DIR) + "/assets/config/levels.xml");
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  char key[32];
  std::snprintf(key, sizeof key, "<_sKey>level_%03d</_sKey>", level);
  const auto start = text.find(key);
  if (start == std::string::npos) return "";
  const auto from = start + std::strlen(key);
  return text.substr(from, text.find("</Level>", from) - from);
}

// A board on the real objects, bus, store and tween clock, played by a mock play screen through
// the screen's real relay; the screen's HUD has a real undo button and its cell backs are real. Levels come from text: lines of
// the layout, top row first, in a file of plain levels.
class BoardFixture : public BoardObjectsFixture {
 protected:
  static constexpr double TICK = 0.03;

  void SetUp() override {
    BoardObjectsFixture::SetUp();
    undoButton = platform::Button::create(texture("whiteSquare32"));
    ON_CALL(*panel->ui, undoButton()).WillByDefault(::testing::Return(undoButton));
    ON_CALL(*panel, gridSpaceBacks()).WillByDefault(::testing::Return(backs));
    ON_CALL(*panel, boardStats()).WillByDefault([this]() -> const BoardStats& { return board ? board->boardStats() : noBoard; });
  }

  void TearDown() override {
    if (board) board->destroy();
    board.reset();
    BoardObjectsFixture::TearDown();
  }

  // Level `level` of a file of plain levels, with these children, built by a new board.
  void build(const std::string& children, int level = 1) {
    levels.level(level, children);
    const auto path = folder / "app" / LevelFile::PATH;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << levels.text();
    // The level file's own application folder; the pictures stay the fixture's.
    platform::HeadlessRuntime::Options options;
    options.applicationDirectory = (folder / "app").string();
    levelRuntime = std::make_shared<platform::HeadlessRuntime>(options);
    levelFiles = std::make_shared<FileManager>(std::make_shared<FileSource>(levelRuntime));
    levelFiles->setRootPath((folder / "app").string() + "/");
    ASSERT_EQ(testing::preloadFiles(*levelFiles, *levelRuntime, {LevelFile::PATH}), 1);
    dataManager = std::make_shared<DataManager>(DataManager::Services{
        playerServices(), levelFiles, storage,
        [textures = textureManager](const std::string& name) { return textures->getTextureInAtlas(name); },
        std::make_shared<PlayPartsMaker>()});
    dataManager->initialize();
    start(level);
  }

  // A new board on the level of the data manager's file.
  void start(int level, bool isBonus = false) {
    if (board) board->destroy();
    dataManager->setCurrentLevel(level);
    dataManager->setIsBonusLevel(isBonus);
    board = Board::create({services(), dataManager, bus, ruleDraws});
    board->initialize(host);
    backs->redraw(*board);
  }

  std::shared_ptr<Tile> tileAt(int col, int row) const { return board->tileAt(col, row); }
  int glassAt(int col, int row) const {
    const GlassSpace* glass = board->glassAt(col, row);
    return glass ? glass->numGlassLeft() : 0;
  }

  GridObject::Services services() override {
    return board ? board->services().objects : BoardObjectsFixture::services();
  }
  const GridGeometry& grid() const override { return board ? board->geometry() : *ownGrid; }
  double centerX(int col) const { return grid().gridX() + (col + 0.5) * grid().tileDiameter(); }
  double centerY(int row) const { return grid().gridY() + (row + 0.5) * grid().tileDiameter(); }

  // One board tick and the tween clock with it.
  void tick(int count = 1) {
    for (int i = 0; i < count; ++i) {
      board->update(0, TICK);
      tweens.advanceTime(TICK);
    }
  }
  double settle() { return driver().settle(); }

  // Presses the cell's centre, moves the finger one cell per letter (L, R, U, D) with the
  // mover's 0.1 s between, then releases where the finger is, or at `releaseAt`.
  void drag(int col, int row, const std::string& steps, std::optional<std::pair<double, double>> releaseAt = {}) {
    BoardPlayDriver::Drag touch;
    touch.col = col;
    touch.row = row;
    touch.steps = steps;
    driver().touch(touch, releaseAt);
  }
  void move(int col, int row, const std::string& steps) {
    drag(col, row, steps);
    settle();
  }
  BoardPlayDriver driver() { return BoardPlayDriver(std::make_shared<BoardOnScreen>(*board, tweens)); }

  // Every tile in list order and every glass, as undo must give them back, and the move count.
  std::string boardState() const {
    std::string text = "moves " + std::to_string(dataManager->numMovesMade()) + "\n";
    for (const auto& tile : board->tiles()) {
      const auto* wall = dynamic_cast<const DestructibleTile*>(tile.get());
      text += std::string(tile->getType()) + " " + std::to_string(tile->col()) + "," + std::to_string(tile->row()) +
              " c" + std::to_string(tile->myColor()) + " s" + std::to_string(tile->size()) +
              (tile->isVertical() ? " v" : " h") + (tile->isMovable() ? "" : " locked") + " t" +
              std::to_string(tile->numToxins()) + (wall ? " w" + std::to_string(wall->numDestructibleWallLeft()) : "") +
              "\n";
    }
    for (const auto& pane : board->glassSpaces())
      text += "glass " + std::to_string(pane->col()) + "," + std::to_string(pane->row()) + " " +
              std::to_string(pane->numGlassLeft()) + "\n";
    return text;
  }

  // The types of the achievement events, in the order they were sent.
  std::shared_ptr<std::vector<std::string>> achievementLog() {
    auto log = std::make_shared<std::vector<std::string>>();
    for (const char* type : {AchievementEvent::ON_TILE_RELEASED, AchievementEvent::ON_ANY_MERGE_MADE,
                             AchievementEvent::ON_MERGE_LOCKED_TILE, AchievementEvent::ON_MAMA_MATCH_MADE,
                             AchievementEvent::ON_WALL_REMOVED, AchievementEvent::ON_TOXIN_REMOVED,
                             AchievementEvent::ON_UNDO, AchievementEvent::ON_GROOVY, AchievementEvent::ON_BOARD_UPDATE}) {
      listeners.push_back(platform::makeListener([log](platform::Event& event) { log->push_back(event.type()); }));
      bus->addDisplayEventListener(type, listeners.back());
    }
    return log;
  }

  LevelFileFixture levels;
  std::shared_ptr<platform::HeadlessRuntime> levelRuntime;
  std::shared_ptr<FileManager> levelFiles;
  SeededRandomSource rules{7};
  RandomSource* ruleDraws = &rules;
  std::shared_ptr<::testing::NiceMock<MockGamePanel>> panel = std::make_shared<::testing::NiceMock<MockGamePanel>>();
  std::shared_ptr<BoardRelay> host = std::make_shared<BoardRelay>(panel);  // the board's, as the play screen's
  const BoardStats noBoard;  // what the play screen counts between boards
  std::shared_ptr<platform::Button> undoButton;
  std::shared_ptr<GridSpaceBacks> backs = GridSpaceBacks::create();
  std::shared_ptr<Board> board;
};

}  // namespace pelloria::test
