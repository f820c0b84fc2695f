/*
 * Reuses the ordinary tile to show a short-lived caption. Initialization builds the tile and hangs
 * the text in its body; the two tween overrides then form a chain in which the end of the growth
 * starts the fade and the end of the fade destroys the tile.
 */
#include "engine/effects/MamaMatchTile.h"

#include "constants/FontTypes.h"
#include "core/ui/QorTextField.h"
#include "engine/Board.h"
#include "engine/model/GridGeometry.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {
namespace {

constexpr double CAPTION_WIDTH = 500;
constexpr double CAPTION_HEIGHT = 300;
constexpr double CAPTION_SIZE = 36;
constexpr float CAPTION_ALPHA = 0.9f;
constexpr int LARGEST_MINI_TILE_SIZE = 2;

}  // namespace

std::shared_ptr<MamaMatchTile> MamaMatchTile::create(Services services, bool isPostGameCascade) {
  return std::shared_ptr<MamaMatchTile>(new MamaMatchTile(std::move(services), isPostGameCascade));
}

MamaMatchTile::MamaMatchTile(Services services, bool isPostGameCascade)
    : Tile(std::move(services)), _isPostGameCascade(isPostGameCascade) {}

std::string MamaMatchTile::captionText(bool isVertical, const GridGeometry& grid) {
  // The level's largest tile size decides here, not the size of this tile, and the mini caption
  // ignores the orientation.
  if (grid.maxTileSize() <= LARGEST_MINI_TILE_SIZE) return "Mini\nMama!";
  return isVertical ? "Mama\n\nMatch" : "Mama Match!";
}

// The font follows the cell size: 36 at a cell of 66 units, 18 at 33.
double MamaMatchTile::captionSize(const GridGeometry& grid) { return CAPTION_SIZE * grid.gameScale(); }

void MamaMatchTile::initialize(int col, int row, int color, int size, bool isVertical, bool isFromVerticalMerge, int,
                               bool isMovable, int numToxins) {
  // The tile must be initialized first: the caption needs its body, and its footprint and
  // orientation give the text's place and wording.
  Tile::initialize(col, row, color, size, isVertical, isFromVerticalMerge, 0, isMovable, numToxins);
  addCaption();
}

// Inside the body, so that it grows with it; upright whatever the tile's orientation.
void MamaMatchTile::addCaption() {
  if (!_body) return;
  const double d = geometry().tileDiameter();
  // This holder sits at the middle of the footprint, and the 500 x 300 field is shifted by (-250,
  // -150) inside it, so the text is centred there whatever the tile's size.
  auto caption = platform::Sprite::create();
  caption->setX(static_cast<float>(gridWidth() * d / 2));
  caption->setY(static_cast<float>(gridHeight() * d / 2));
  _captionField = QorTextField::create(CAPTION_WIDTH, CAPTION_HEIGHT, captionText(isVertical(), geometry()),
                                       FontTypes::WITH_SHADOW, captionSize(geometry()), 0xFFFFFF);
  _captionField->setAlpha(CAPTION_ALPHA);
  _captionField->setX(static_cast<float>(-CAPTION_WIDTH / 2));
  _captionField->setY(static_cast<float>(-CAPTION_HEIGHT / 2));
  caption->addChild(_captionField);
  _body->addChild(caption);
}

void MamaMatchTile::beginTweeningIn() {
  if (!_body) return;
  setVisible(true);
  // Only the body grows, and the elastic ease carries it past full scale before it settles. The
  // duration is multiplied by tweenFactor(), while the fade passes its 0.14 s unchanged.
  services().tween(_body, (_isPostGameCascade ? GROW_IN_POST_GAME : GROW_IN) * services().tweenFactor(),
                   {.properties = {{"scaleX", 1}, {"scaleY", 1}},
                    .ease = platform::Easing::elasticOut,
                    .onComplete = [this] { onFinishedTweeningIn(); }},
                   owner());
}

void MamaMatchTile::onFinishedTweeningIn() {
  // The fade acts on the whole tile, not just the body, so everything in it disappears together
  // before destroy.
  services().tween(sharedFromThis(), FADE_OUT, {.properties = {{"alpha", 0}}, .onComplete = [this] { destroy(); }},
                   owner());
}

}  // namespace pelloria
