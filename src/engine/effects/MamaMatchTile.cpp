#include "engine/effects/MamaMatchTile.h"

#include "engine/Board.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {

std::shared_ptr<MamaMatchTile> MamaMatchTile::create(Services services, bool isPostGameCascade) {
  return std::shared_ptr<MamaMatchTile>(new MamaMatchTile(std::move(services), isPostGameCascade));
}

MamaMatchTile::MamaMatchTile(Services services, bool isPostGameCascade)
    : Tile(std::move(services)), _isPostGameCascade(isPostGameCascade) {}

void MamaMatchTile::initialize(int col, int row, int color, int size, bool isVertical, bool isFromVerticalMerge, int,
                               bool isMovable, int numToxins) {
  Tile::initialize(col, row, color, size, isVertical, isFromVerticalMerge, 0, isMovable, numToxins);
}

void MamaMatchTile::beginTweeningIn() {
  if (!_body) return;
  setVisible(true);
  services().tween(_body, (_isPostGameCascade ? GROW_IN_POST_GAME : GROW_IN) * Board::TTDS,
                   {.properties = {{"scaleX", 1}, {"scaleY", 1}},
                    .ease = platform::Easing::elasticOut,
                    .onComplete = [this] { onFinishedTweeningIn(); }},
                   owner());
}

void MamaMatchTile::onFinishedTweeningIn() {
  services().tween(sharedFromThis(), FADE_OUT, {.properties = {{"alpha", 0}}, .onComplete = [this] { destroy(); }},
                   owner());
}

}  // namespace pelloria
