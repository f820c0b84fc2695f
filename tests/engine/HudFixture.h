#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "BoardFixture.h"
// After the fixture, whose gmock include must come first.
#include "constants/FontTypes.h"
#include "core/ui/QorTextField.h"
#include "engine/GoalCriteria.h"
#include "engine/ui/GameUI.h"
#include "engine/ui/GoalCriterionTextField.h"
#include "events/GameFlowEvent.h"
#include "platform/display/Sprite.h"

namespace pelloria::test {

// A real HUD over a real board: the mock play screen hands out the HUD, the goal criteria know
// the screen, and the five bitmap fonts of the application's folder are registered, so texts
// lay out as they do in the game.
class HudFixture : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    // As the play screen does at the end of every merging sequence, the build's included.
    ON_CALL(*panel, onMergingSequenceFinish()).WillByDefault([this] {
      if (ui) ui->updateGoalCriteriaTexts();
    });
    QorTextField::registerBitmapFonts(textureManager->getTextureAtlas("gameatlas"), FontTypes::ALL,
                                      [](const std::string& path) {
                                        std::ifstream in(std::filesystem::path(PELLORIA_BINARY_DIR) / path);
                                        return std::string(std::istreambuf_iterator<char>(in), {});
                                      });
  }

  void TearDown() override {
    if (ui) ui->destroy();
    ui.reset();
    QorTextField::unregisterBitmapFonts(FontTypes::ALL);
    BoardFixture::TearDown();
  }

  // Level `level` of a file of plain levels with these children, played with a new HUD.
  void play(const std::string& children, int level = 1) {
    levels.level(level, children);
    build(children, level);
    startWithHud(level);
  }
  void playBonus(const std::string& children, int level) {
    levels.bonusLevel(level, children);
    build(children, 1);
    startWithHud(level, true);
  }

  // As the play screen opens a level: HUD first, then the board, then the level start.
  void startWithHud(int level, bool isBonus = false, bool isHardMode = false) {
    if (ui) ui->destroy();
    if (board) board->destroy();
    dataManager->setCurrentLevel(level);
    dataManager->setIsBonusLevel(isBonus);
    dataManager->onResetGame();
    dataManager->setIsHardMode(isHardMode);
    hudLayer = platform::Sprite::create();
    ui = GameUI::create();
    ON_CALL(*panel, gameUI()).WillByDefault([this]() -> std::shared_ptr<IGameUI> { return ui; });
    dataManager->goalCriteria()->setGamePanel(panel);
    board = Board::create({services(), dataManager, bus, ruleDraws});
    ui->initialize(panel, hudLayer, board);
    board->initialize(host);
    backs->redraw(*board);
    dataManager->goalCriteria()->setInitialValues();
    ui->onStartNewGame();
  }

  GoalCriteria& goals() { return *dataManager->goalCriteria(); }
  const std::string& placardCaption(std::size_t i) { return ui->goalCriterionTexts().at(i)->nameLabel()->text(); }
  const std::string& placardValue(std::size_t i) { return ui->goalCriterionTexts().at(i)->valueLabel()->text(); }

  // Counts the flow events of a type on the bus.
  std::shared_ptr<int> countBusEvents(const char* type) {
    auto count = std::make_shared<int>(0);
    listeners.push_back(platform::makeListener([count](platform::Event&) { ++*count; }));
    bus->addDisplayEventListener(type, listeners.back());
    return count;
  }


  std::shared_ptr<platform::Sprite> hudLayer;
  std::shared_ptr<GameUI> ui;
};

}  // namespace pelloria::test
