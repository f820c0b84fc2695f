/*
 * Replaces the play screen in board tests with gMock doubles of the panel, its HUD and its
 * tutorial layer. The board reaches the other two through the panel, whose constructor wires them
 * up with default actions. Tests script further answers with ON_CALL or check calls with
 * EXPECT_CALL.
 */
#pragma once

#include <memory>
#include <string>

#include <gmock/gmock.h>

#include "engine/FUESweetMove.h"
#include "engine/IFUEUI.h"
#include "engine/IGamePanel.h"
#include "engine/IGameUI.h"
#include "engine/model/BoardStats.h"

namespace pelloria::test {

// The play screen, its HUD and its tutorial layer as the board sees them.
class MockGameUI : public IGameUI {
 public:
  // Without a scripted answer gMock returns a null pointer here, so a test whose code uses the
  // button has to supply one.
  MOCK_METHOD(std::shared_ptr<platform::Button>, undoButton, (), (const, override));
  MOCK_METHOD(void, updateGoalCriteriaTexts, (), (override));
  MOCK_METHOD(void, updateMovesText, (), (override));
  MOCK_METHOD(void, showReleaseToUndo, (), (override));
  MOCK_METHOD(void, hideReleaseToUndo, (), (override));
  MOCK_METHOD(std::shared_ptr<platform::Sprite>, goalsLayer, (), (const, override));
  MOCK_METHOD(GoalCriterionTexts, goalCriterionTexts, (), (const, override));
  MOCK_METHOD(void, setGoalCriterionTexts, (GoalCriterionTexts texts), (override));
  MOCK_METHOD(std::shared_ptr<Board>, board, (), (const, override));
};

class MockFUEUI : public IFUEUI {
 public:
  // Unscripted, this gives 0 and currentSweetMove() gives null.
  MOCK_METHOD(int, currentFUESection, (), (const, override));
  MOCK_METHOD(std::shared_ptr<const FUESweetMove>, currentSweetMove, (), (const, override));
  MOCK_METHOD(void, onSetTileDragging, (), (override));
  MOCK_METHOD(void, onForcedTileMoved, (bool willLandInPlace), (override));
  MOCK_METHOD(void, redrawForcedTileDragPath, (), (override));
  MOCK_METHOD(void, removeForcedTileDragPath, (), (override));
  MOCK_METHOD(void, onReleaseForcedTileDraggingInCorrectPlace, (), (override));
  MOCK_METHOD(void, onReleaseTileDragging, (), (override));
  MOCK_METHOD(void, onInputUp, (), (override));
  MOCK_METHOD(void, onUndoLastMove, (), (override));
  MOCK_METHOD(void, onMamaMatch, (), (override));
  MOCK_METHOD(void, onGoalCriteriaUpdated, (), (override));
};

// Plays in STATE_PLAYING with a nice HUD and tutorial layer unless a test says otherwise.
class MockGamePanel : public IGamePanel {
 public:
  // ON_CALL sets answers without expecting a call, and a newer ON_CALL wins, which is how
  // HudFixture puts a real GameUI in place of ui. Return copies the pointers at this point, so
  // assigning ui or fue later does not change what the panel hands out; the mocks they point to
  // can still be scripted.
  MockGamePanel() {
    ON_CALL(*this, gameState()).WillByDefault(::testing::ReturnRef(state));
    ON_CALL(*this, gameUI()).WillByDefault(::testing::Return(ui));
    ON_CALL(*this, fueUI()).WillByDefault(::testing::Return(fue));
  }

  MOCK_METHOD(const std::string&, gameState, (), (const, override));
  MOCK_METHOD(void, onMergingSequenceFinish, (), (override));
  MOCK_METHOD(LevelAndBoardParams, getLevelAndBoardParams, (bool didWinLevel), (const, override));
  // gMock has no built-in default for a returned reference, so a test whose code calls this must
  // script it first.
  MOCK_METHOD(const BoardStats&, boardStats, (), (const, override));
  MOCK_METHOD(std::shared_ptr<IGameUI>, gameUI, (), (const, override));
  MOCK_METHOD(std::shared_ptr<IFUEUI>, fueUI, (), (const, override));
  MOCK_METHOD(std::shared_ptr<GridSpaceBacks>, gridSpaceBacks, (), (const, override));
  MOCK_METHOD(std::shared_ptr<platform::DisplayObjectContainer>, tilesOverFUEUILayer, (), (const, override));
  MOCK_METHOD(std::shared_ptr<platform::DisplayObjectContainer>, uiOverFUEUILayer, (), (const, override));
  MOCK_METHOD(int, numExtraMovesPurchases, (), (const, override));
  MOCK_METHOD(int, currentTouchID, (), (const, override));

  // Handed out by reference: assigning it changes what the next gameState() call returns.
  std::string state = STATE_PLAYING;
  std::shared_ptr<::testing::NiceMock<MockGameUI>> ui = std::make_shared<::testing::NiceMock<MockGameUI>>();
  std::shared_ptr<::testing::NiceMock<MockFUEUI>> fue = std::make_shared<::testing::NiceMock<MockFUEUI>>();
};

}  // namespace pelloria::test
