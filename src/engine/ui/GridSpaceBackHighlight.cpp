/*
 * Animates a single bar over a cell's seam. initialize() places the sprite and leaves the bar
 * invisible; show() then positions, tints and grows it along the match axis, and hide() shrinks it
 * along the same axis, which it knows from the flag show() stored. Both kill the bar's running
 * tweens before starting new ones, so quick changes between them do not overlap.
 */
#include "engine/ui/GridSpaceBackHighlight.h"

#include "constants/Colors.h"
#include "engine/model/GridGeometry.h"
#include "engine/objects/Tile.h"
#include "platform/display/Image.h"
#include "platform/display/Pivot.h"
#include "platform/display/Texture.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {

std::shared_ptr<GridSpaceBackHighlight> GridSpaceBackHighlight::create(platform::TweenEngine& tweens,
                                                                       std::shared_ptr<platform::Image> bar) {
  return std::shared_ptr<GridSpaceBackHighlight>(new GridSpaceBackHighlight(tweens, std::move(bar)));
}

GridSpaceBackHighlight::GridSpaceBackHighlight(platform::TweenEngine& tweens, std::shared_ptr<platform::Image> bar)
    : _tweens(tweens), _bar(std::move(bar)) {}

void GridSpaceBackHighlight::initialize(int col, int row, const GridGeometry& grid) {
  _col = col;
  _row = row;
  const auto d = static_cast<float>(grid.tileDiameter());
  setX(static_cast<float>(grid.gridX()) + d * col);
  setY(static_cast<float>(grid.gridY()) + d * row);
  if (!_bar) return;
  platform::centrePivotOnTexture(*_bar);
  _bar->setWidth(d);
  _bar->setHeight(d);
  _bar->setAlpha(0);
  _bar->setVisible(false);
  addChild(_bar);
}

void GridSpaceBackHighlight::show(const std::shared_ptr<Tile>& tile, bool isVertical) {
  // Stored before the early return, so isShownVertical() reports the last call even without a bar.
  _isVertical = isVertical;
  if (!_bar || !tile) return;
  const double w = tile->bodyNormalWidth();
  const double h = tile->bodyNormalHeight();
  _bar->setVisible(true);
  // The middle of the seam between this tile and the next along the match axis.
  _bar->setX(static_cast<float>(isVertical ? w / 2 : w / tile->gridWidth()));
  _bar->setY(static_cast<float>(isVertical ? h / tile->gridHeight() : h / 2));
  _bar->setColor(Colors::getGridSpaceBackHighlightFill(tile->myColor()));
  // SHOW_ALPHA also serves as a size factor across the match axis. For a vertical pair with a 60
  // by 60 body the bar starts 54 wide and 12 high and grows to 54 by 60.
  const double fullWidth = isVertical ? SHOW_ALPHA * w : w;
  const double fullHeight = isVertical ? h : SHOW_ALPHA * h;
  // A hide() under way would keep shrinking the bar and then make it invisible.
  _tweens.killTweensOf(_bar.get());
  _bar->setWidth(static_cast<float>(isVertical ? fullWidth : fullWidth / 5));
  _bar->setHeight(static_cast<float>(isVertical ? fullHeight / 5 : fullHeight));
  const auto owner = weak_from_this();
  // Both tweens act on the same bar, so overwriting is off; otherwise the growth could cancel the
  // fade.
  _tweens.to(_bar, FADE_TIME, {.properties = {{"alpha", SHOW_ALPHA}}, .overwrite = platform::Overwrite::None,
                               .owner = owner});
  _tweens.to(_bar, GROW_TIME,
             {.properties = {{"width", fullWidth}, {"height", fullHeight}}, .overwrite = platform::Overwrite::None,
              .owner = owner});
}

void GridSpaceBackHighlight::hide() {
  if (!_bar) return;
  _tweens.killTweensOf(_bar.get());
  const char* shrinking = _isVertical ? "height" : "width";
  _tweens.to(_bar, FADE_TIME,
             {.properties = {{"alpha", 0}, {shrinking, 0}},
              .overwrite = platform::Overwrite::All,
              .owner = weak_from_this(),
              .onComplete = [this] { _bar->setVisible(false); }});
}

void GridSpaceBackHighlight::destroy() {
  const auto keepAlive = sharedFromThis();
  if (_bar) {
    // Must come before the bar is dropped, because hide()'s completion callback dereferences _bar.
    _tweens.killTweensOf(_bar.get());
    _bar->removeFromParent(true);
    _bar = nullptr;
  }
  removeFromParent(true);
}

}  // namespace pelloria
