#include "engine/ui/FUEUI.h"

#include "engine/IGamePanel.h"

namespace pelloria {

FUEUI::FUEUI() { setVisible(false); }

void FUEUI::initialize(const std::shared_ptr<IGamePanel>& gamePanel, const std::shared_ptr<Board>& board) {
  _gamePanel = gamePanel;
  _board = board;
}

void FUEUI::onStartNewGame() { _currentFUESection = 0; }

void FUEUI::update(double) {}

void FUEUI::onInputDown(double, double) {}

bool FUEUI::isGameplayAllowed() const { return true; }

void FUEUI::onMergingSequenceFinish() {}

void FUEUI::destroy() {
  _gamePanel.reset();
  _board.reset();
  removeFromParent();
}

}  // namespace pelloria
