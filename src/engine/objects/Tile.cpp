/*
 * Draws and animates one tile. initialize() sets the value, place and footprint, then builds a
 * breathing layer holding the body, which holds the picture and the face; toxins hang on the tile
 * itself. Slides and merges tween the tile's own x and y, while grabbing, shaking and growing in
 * tween the body, so the two kinds can run together. A tile without a look has no body or face,
 * which is why the methods check for both. Tweens and delayed calls carry the tile as owner, and
 * destroy() stops them before it lets the parts go.
 */
#include "engine/objects/Tile.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "constants/Colors.h"
#include "core/sounds/ISoundManager.h"
#include "data/DataManager.h"
#include "engine/Board.h"
#include "engine/model/GridGeometry.h"
#include "engine/objects/TileFace.h"
#include "engine/objects/Toxin.h"
#include "platform/display/BlendMode.h"
#include "platform/display/Image.h"
#include "platform/display/Pivot.h"
#include "platform/display/Texture.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {
namespace {

using platform::Easing;
using platform::Overwrite;
using platform::TweenVars;

constexpr double BODY_MARGIN = 0.75;
constexpr std::uint32_t CALLOUT_BORDER_TINT = 0xF7113B;

float f(double value) { return static_cast<float>(value); }

}  // namespace

std::shared_ptr<Tile> Tile::create(Services services) { return std::shared_ptr<Tile>(new Tile(std::move(services))); }

Tile::Tile(Services services) : GridObject(std::move(services)) {}

const char* Tile::getType() const {
  switch (_value.kind) {
    case TileValue::Kind::Wall: return DESTRUCTIBLE;
    case TileValue::Kind::Divisible: return DIVISIBLE;
    case TileValue::Kind::Regular: break;
  }
  return REGULAR;
}

double Tile::cellSize() const { return geometry().tileDiameter(); }

void Tile::initialize(int col, int row, int color, int size, bool isVertical, bool fromVerticalMerge,
                      int generation, bool isMovable, int numToxins) {
  _col = col;
  _row = row;
  // make() returns a value with id 0, so the id is saved and put back. The kind is passed through,
  // as the subclasses set it in their constructors.
  const int id = _value.id;
  _value = TileValue::make(_value.kind, color, size, isVertical, generation, isMovable, numToxins, geometry());
  _value.id = id;
  // Set before makeTileImage(), whose grow-in reads it to choose the smaller footprint.
  isFromVerticalMerge = fromVerticalMerge;
  rememberColAndRowBeforeMove();
  moveToCell();
  setRelativeSpacesOccupied();
  makeTileImage();
}

// Works out the footprint again from size and orientation, then lists its cells from the top-left
// one, column by column: a tile 2 wide and 1 high gives (0, 0) and (1, 0).
void Tile::setRelativeSpacesOccupied() {
  _value.gridWidth = geometry().getTileGridWidthFromSize(_value.size, _value.isVertical);
  _value.gridHeight = geometry().getTileGridHeightFromSize(_value.size, _value.isVertical);
  _relativeSpacesOccupied.clear();
  for (int x = 0; x < _value.gridWidth; ++x)
    for (int y = 0; y < _value.gridHeight; ++y) _relativeSpacesOccupied.push_back({x, y});
}

bool Tile::hasLook() const { return _value.color >= 0 && _value.color <= Colors::PINK && _value.size >= 1 && _value.size <= 5; }

void Tile::makeTileImage() {
  // With a colour or size out of range the tile stays without body, face and toxins, though its
  // cell and value are set.
  if (!hasLook()) return;
  makeBody();
  if (_value.color != Colors::SAND) {
    _face = TileFace::create();
    _face->setX(f(bodyCenterX()));
    _face->setY(f(bodyCenterY()));
    _body->addChild(_face);
    _face->initialize(*this);
  }
  makeToxins();
  // Size 1 has no smaller size to grow from, and a tween factor of 0 means no grow-in. The
  // string_view makes the comparison go by characters, not by pointer.
  if (_value.size > 1 && services().tweenFactor() > 0 && getType() != std::string_view(DIVISIBLE)) prepareGrowIn();
}

void Tile::makeBody() {
  _bodyNormalWidth = _value.gridWidth * cellSize() - 2 * BODY_MARGIN;
  _bodyNormalHeight = _value.gridHeight * cellSize() - 2 * BODY_MARGIN;
  _breathingLayer = platform::Sprite::create();
  _body = platform::Sprite::create();
  // Position and pivot are the same point, so children keep coordinates counted from the tile's
  // top-left corner while scaling goes about the centre.
  for (const auto& layer : {_breathingLayer, _body}) {
    layer->setX(f(bodyCenterX()));
    layer->setY(f(bodyCenterY()));
    layer->setPivotX(f(bodyCenterX()));
    layer->setPivotY(f(bodyCenterY()));
  }
  const auto& data = services().dataManager;
  // Without a data manager the texture is null; the text is only the name under which the missing
  // picture is reported.
  _bodyImage = services().image(data ? data->getTileTextureForTile(_value.color, _value.size, _value.isVertical, _value.isMovable) : nullptr,
                                "tile body, colour " + std::to_string(_value.color) + " size " + std::to_string(_value.size));
  if (_bodyImage) {
    _bodyImage->setX(f(BODY_MARGIN));
    _bodyImage->setY(f(BODY_MARGIN));
    _bodyImage->setScaleX(f(_bodyNormalWidth / _bodyImage->texture()->width()));
    _bodyImage->setScaleY(f(_bodyNormalHeight / _bodyImage->texture()->height()));
    _body->addChild(_bodyImage);
  }
  _breathingLayer->addChild(_body);
  addChild(_breathingLayer);
}

void Tile::makeToxins() {
  for (int i = 0; i < _value.numToxins; ++i) {
    auto toxin = Toxin::create();
    toxin->initialize(*this);
    addChild(toxin);
    toxin->update();
    _toxins.push_back(std::move(toxin));
  }
}

// The body starts on the footprint of a tile one size smaller: upright unless this tile came
// from two stacked tiles, so it grows out of one of the pair that made it.
void Tile::prepareGrowIn() {
  const bool smallerIsVertical = !isFromVerticalMerge;
  // The body is drawn at full size and scaled down: from one cell of 40 to a body 78.5 wide, the
  // start scale is about 0.51.
  _body->setScaleX(f(geometry().getTileGridWidthFromSize(_value.size - 1, smallerIsVertical) * cellSize() /
                     _bodyNormalWidth));
  _body->setScaleY(f(geometry().getTileGridHeightFromSize(_value.size - 1, smallerIsVertical) * cellSize() /
                     _bodyNormalHeight));
  // Hidden while the matched tiles slide together; onMatch() uses the same time for that slide.
  setVisible(false);
  tweens().delayedCall(Board::TIME_BETWEEN_CLEAR_MATCHED_TILES * services().tweenFactor(), [this] { beginTweeningIn(); },
                       owner(), this);
}

void Tile::beginTweeningIn() {
  if (!_body) return;  // destroyed while waiting: it never shows
  setVisible(true);
  services().tween(_body, services().tweenFactor(),
              {.properties = {{"scaleX", 1}, {"scaleY", 1}},
               .ease = Easing::elasticOut,
               .onComplete = [this] { onFinishedTweeningIn(); }}, owner());
}

void Tile::onPostGameCascadeTweenIn() {
  // A grow-in still waiting would start a second scale tween on top of this one, so it is
  // cancelled first.
  tweens().killDelayedCallsTo(this);
  if (!_body) return;
  tweens().killTweensOf(_body.get());
  // A tween stopped halfway may have left the body off its centre, so the place is reset before
  // the new spring.
  _body->setX(f(bodyCenterX()));
  _body->setY(f(bodyCenterY()));
  setVisible(true);
  _body->setScale(0.7f);
  services().tween(_body, 0.8, {.properties = {{"scaleX", 1}, {"scaleY", 1}}, .ease = Easing::elasticOut}, owner());
}

void Tile::update(double dt) {
  if (_speechBubble && _body) {
    // While a speech bubble is set, the alpha swings between 0.7 and 1. The counter moves 0.6 per
    // call whatever dt is, so a full swing takes between 10 and 11 updates.
    _body->setAlpha(f(0.85 + 0.15 * std::cos(_speechPulseCounter)));
    _speechPulseCounter += 0.6;
  }
  if (_face) _face->update(dt);
  for (const auto& toxin : _toxins) toxin->update();
  if (_isPartyDancing) stepDance();
}

void Tile::rememberColAndRowBeforeMove() {
  _colBeforeMove = _col;
  _rowBeforeMove = _row;
}

void Tile::onStartDraggingMe() {
  services().playSound("TileGrab");
  if (_body) {
    _body->setScale(1);
    services().tween(_body, 0.8, {.properties = {{"scaleX", scaleWhenDraggingMe}}, .ease = Easing::elasticOut}, owner());
    // The height starts 0.03 later and springs 0.1 longer than the width, so the two axes wobble
    // out of step.
    services().tween(_body, 0.9,
                {.properties = {{"scaleY", scaleWhenDraggingMe}}, .delay = 0.03, .ease = Easing::elasticOut}, owner());
  }
  if (_face) _face->onStartDraggingMe();
}

// The spring's long axis follows the tile's: an upright tile swaps the two.
void Tile::onStopDraggingMe() {
  if (_body) {
    // The grab's tweens may still be running towards the dragging scale, and would work against
    // the return to 1.
    tweens().killTweensOf(_body.get());
    const TweenVars across = {.properties = {{"x", bodyCenterX()}, {"scaleX", 1}}, .ease = Easing::elasticOut};
    const TweenVars down = {.properties = {{"y", bodyCenterY()}, {"scaleY", 1}}, .ease = Easing::elasticOut};
    TweenVars first = _value.isVertical ? down : across;
    TweenVars second = _value.isVertical ? across : down;
    // The short axis follows 0.04 behind the long one and takes longer to settle.
    second.delay = 0.04;
    services().tween(_body, 0.9 * services().tweenFactor(), std::move(first), owner());
    services().tween(_body, 1.2 * services().tweenFactor(), std::move(second), owner());
  }
  if (_face) _face->onStopDraggingMe();
}

// Slides the tile to the cell already set in _col and _row. The caller sets the cell first; the
// distance is measured from where the tile is drawn now.
void Tile::easeToNewLocation() {
  const double newX = cellX(_col);
  const double newY = cellY(_row);
  if (_body) {
    tweens().killTweensOf(_body.get());
    const bool alongX = std::abs(newX - x()) > std::abs(newY - y());
    // Stretches the body along the main direction and squeezes it across. A body of 78.5 by 38.5
    // sliding sideways starts at 88.5 by 24.5, scales of about 1.13 and 0.64, and then springs
    // back to 1.
    _body->setScaleX(f((_bodyNormalWidth + (alongX ? 10 : -14)) / _bodyNormalWidth));
    _body->setScaleY(f((_bodyNormalHeight + (alongX ? -14 : 10)) / _bodyNormalHeight));
  }
  services().tween(sharedFromThis(), 0.3, {.properties = {{"x", newX}, {"y", newY}}, .ease = Easing::backOut}, owner());
  if (_body) {
    services().tween(_body, 1.6,
                {.properties = {{"scaleX", 1}, {"scaleY", 1}}, .ease = Easing::elasticOut, .overwrite = Overwrite::All}, owner());
  }
  if (_face) _face->onEaseToNewLocation(newX, newY);
}

// Puts the tile back on its cell from before the swap, and does nothing if it is there already. A
// dragged tile glides back; otherwise it jumps back at once and its face goes to sleep.
void Tile::onMoveTileInDirectionFail(bool isTileDragging) {
  if (_col == _colBeforeSwap && _row == _rowBeforeSwap) return;
  _col = _colBeforeSwap;
  _row = _rowBeforeSwap;
  if (isTileDragging) {
    services().tween(sharedFromThis(), 0.5, {.properties = {{"x", cellX(_col)}, {"y", cellY(_row)}}, .ease = Easing::backOut}, owner());
    if (_face) _face->resetFaceBackToCenter();
    return;
  }
  // A slide still running would carry the tile away again after moveToCell().
  tweens().killTweensOf(this);
  moveToCell();
  if (_face) _face->fallAsleepImmediately();
}

// Goes back to the cell saved by rememberColAndRowBeforeMove(), without animation. This is a
// different pair from the one used for a failed swap.
void Tile::revertToSpaceBeforeMoveBegan() {
  if (_col == _colBeforeMove && _row == _rowBeforeMove) return;
  _col = _colBeforeMove;
  _row = _rowBeforeMove;
  tweens().killTweensOf(this);
  moveToCell();
}

void Tile::shakeMeFromPreventingTileDraggingMove(int dx, int dy) {
  if (!_body) return;
  // A tween stopped midway can leave any scale behind, so the scale is set to 1 before the shake.
  tweens().killTweensOf(_body.get());
  _body->setScale(1);
  // The body jumps 4 units along (dx, dy) and springs back; the tile itself keeps its x and y.
  _body->setX(f(bodyCenterX() + 4 * dx));
  _body->setY(f(bodyCenterY() + 4 * dy));
  services().tween(_body, 0.7, {.properties = {{"x", bodyCenterX()}, {"y", bodyCenterY()}}, .ease = Easing::elasticOut}, owner());
}

// Slides the tile to the merge point. mergeXPos and mergeYPos must be set before the call, as
// their values are taken when the tween is made.
void Tile::onMatch() {
  tweens().killTweensOf(this);
  // An unfinished slide is cut short, so the merge starts from the tile's cell.
  moveToCell();
  services().tween(sharedFromThis(), Board::TIME_BETWEEN_CLEAR_MATCHED_TILES * services().tweenFactor(),
              {.properties = {{"x", mergeXPos}, {"y", mergeYPos}}, .ease = Easing::backIn}, owner());
}

void Tile::animateInPart1(double delay, double duration) {
  const auto self = sharedFromThis();
  const double left = cellX(_col);
  const double top = cellY(_row);
  setAlpha(0);
  // The fade uses the plain delay and duration, while the growth below follows the tween factor.
  // It is started before the check for 0, so the tile still fades in when the growth is skipped.
  services().tween(self, duration, {.properties = {{"alpha", 1}}, .delay = delay, .ease = Easing::quadOut}, owner());
  if (services().tweenFactor() == 0) {
    moveToCell();
    setScale(1);
    return;
  }
  // The tile's origin is its top-left corner, so x and y have to move along with the scale. It
  // starts as a point in the middle of its top-left cell.
  setScale(0);
  setX(f(left + cellSize() / 2));
  setY(f(top + cellSize() / 2));
  // Split into 0.5 to grow, 0.2 to squeeze and 0.3 to return: a scaled duration of 2 gives 1, 0.4
  // and 0.6.
  const double scaled = duration * services().tweenFactor();
  const double width = _value.gridWidth * cellSize();
  const double height = _value.gridHeight * cellSize();
  const auto restAt = [&](double wait) {
    return TweenVars{.properties = {{"x", left}, {"y", top}, {"scaleX", 1}, {"scaleY", 1}},
                     .delay = wait,
                     .ease = Easing::quartIn};
  };
  // An offset of 5 percent on each side matches the scale of 0.9 and keeps the centre still: a
  // tile 80 wide shrinks to 72 and moves 4 to the right. The sound comes here, once the tile has
  // first reached full size.
  TweenVars squeeze = {.properties = {{"x", left + 0.05 * width}, {"y", top + 0.05 * height}, {"scaleX", 0.9},
                                      {"scaleY", 0.9}},
                       .ease = Easing::quadOut,
                       .onStart = [this] { services().playSound("TileAppear", 0.8); }};
  // Only the first step waits; the others follow on from the step before.
  tweens().timeline({.steps = {{self, 0.5 * scaled, restAt(delay * services().tweenFactor())},
                               {self, 0.2 * scaled, std::move(squeeze)},
                               {self, 0.3 * scaled, restAt(0)}},
                     .owner = owner()});
}

void Tile::fallAsleep() {
  if (_face) _face->fallAsleep();
}

void Tile::fallAsleepImmediately() {
  if (_face) _face->fallAsleepImmediately();
}

void Tile::startPartyDancing(double delay) {
  if (getType() == std::string_view(DESTRUCTIBLE)) return;
  _isPartyDancing = true;
  // Scale 1 at speed 0 is the spring's rest, so the tile stands still until the delayed kick.
  _dancingScaleY = 1;
  _dancingScaleYVel = 0;
  doADancingWaveWithDelay(delay);
  if (_body) services().tween(_body, 0.01, {.properties = {{"scaleX", 1}, {"scaleY", 1}}}, owner());
}

void Tile::doADancingWaveWithDelay(double delay) {
  if (getType() == std::string_view(DESTRUCTIBLE)) return;
  // Registered under this tile, so destroy() can cancel a kick that is still waiting.
  tweens().delayedCall(delay, [this] { kickDance(); }, owner(), this);
}

void Tile::kickDance() {
  if (_face) _face->onStartDraggingMe();
  _dancingScaleYVel = 0.16;
}

// One step of a damped spring about scale 1, taken once per update whatever the time passed. After
// a kick from rest the scale goes to 1.16, the speed falls to about 0.125, and the next step
// reaches about 1.285.
void Tile::stepDance() {
  _dancingScaleY += _dancingScaleYVel;
  _dancingScaleYVel = _dancingScaleYVel * 0.95 + (1 - _dancingScaleY) / 6;
  if (_body) _body->setScaleY(f(_dancingScaleY));
}

void Tile::coverWith(platform::Image& image, double x, double y, double width, double height, bool quarterTurn) {
  const float textureWidth = image.texture()->width();
  const float textureHeight = image.texture()->height();
  // With the pivot in the middle, the quarter turn leaves the picture centred on (x, y).
  platform::centrePivot(image, textureWidth, textureHeight);
  image.setX(f(x));
  image.setY(f(y));
  // Turned, the picture's own width lies along the screen's height.
  image.setScaleX(f((quarterTurn ? height : width) / textureWidth));
  // For a turned picture of 100 by 50 covering 40 by 80, both scales come to 0.8.
  image.setScaleY(f((quarterTurn ? width : height) / textureHeight));
  image.setRotation(quarterTurn ? f(std::numbers::pi / 2) : 0);
}

void Tile::addFUECalloutBorder() {
  // Made on the first call and only hidden afterwards, so later calls just show it again. If the
  // picture is missing, the next call tries once more.
  if (!_fueCalloutBorder) {
    const bool upright = _value.gridWidth == 1 && _value.gridHeight == 2;
    const bool flat = _value.gridWidth == 2 && _value.gridHeight == 1;
    _fueCalloutBorder = services().image(upright || flat ? "tileCalloutBorder_2h" : "tileCalloutBorder_3");
    if (!_fueCalloutBorder) return;
    // At game scale 1 the border reaches 10 beyond the cells on each side.
    const double margin = 20 * geometry().gameScale();
    coverWith(*_fueCalloutBorder, _value.gridWidth * cellSize() / 2, _value.gridHeight * cellSize() / 2,
              _value.gridWidth * cellSize() + margin, _value.gridHeight * cellSize() + margin, upright);
    _fueCalloutBorder->setAlpha(0.8f);
    _fueCalloutBorder->setColor(CALLOUT_BORDER_TINT);
    addChild(_fueCalloutBorder);
  }
  _fueCalloutBorder->setVisible(true);
}

void Tile::removeFUECalloutBorder() {
  if (_fueCalloutBorder) _fueCalloutBorder->setVisible(false);
}

void Tile::addFUECalloutHighlight() {
  if (!_body) return;
  if (!_fueCalloutHighlight) {
    const bool upright = _value.gridWidth == 1 && _value.gridHeight == 2;
    const bool flat = _value.gridWidth == 2 && _value.gridHeight == 1;
    const char* name = _value.gridWidth == 1 && _value.gridHeight == 1 ? "tileHighlight_1"
                       : upright || flat                    ? "tileHighlight_2h"
                                                            : "tileHighlight_3";
    _fueCalloutHighlight = services().image(name);
    if (!_fueCalloutHighlight) return;
    // Placed inside the body, so it scales with it, unlike the border, which lies on the tile. An
    // upright pair of cells uses the flat picture turned.
    coverWith(*_fueCalloutHighlight, bodyCenterX(), bodyCenterY(), _value.gridWidth * cellSize(), _value.gridHeight * cellSize(),
              upright);
    _fueCalloutHighlight->setAlpha(0.4f);
    _fueCalloutHighlight->setBlendMode(platform::BlendMode::Add);
    _body->addChild(_fueCalloutHighlight);
  }
  _fueCalloutHighlight->setVisible(true);
  startHighlightPulse();
}

// From the current alpha to 0.3, then between 0.3 and 0 for ever.
void Tile::startHighlightPulse() {
  // Each call starts the pulse afresh; an older endless pulse left running would drive the same
  // alpha.
  tweens().killTweensOf(_fueCalloutHighlight.get());
  services().tween(_fueCalloutHighlight, 0.44,
                   {.properties = {{"alpha", 0.3}},
                    .ease = Easing::quadInOut,
                    .onComplete =
                        [this] {
                          services().tween(
                              _fueCalloutHighlight, 0.44,
                              {.properties = {{"alpha", 0}}, .ease = Easing::quadInOut, .repeat = -1, .yoyo = true},
                              owner());
                        }},
                   owner());
}

void Tile::removeFUECalloutHighlight() {
  if (!_fueCalloutHighlight) return;
  // The pulse repeats without end, so hiding alone would leave it running.
  tweens().killTweensOf(_fueCalloutHighlight.get());
  _fueCalloutHighlight->setVisible(false);
}

void Tile::setSpeechBubble(std::shared_ptr<SpeechBubble> bubble) {
  _speechBubble = std::move(bubble);
  if (_speechBubble) {
    // The cosine starts at 1, so the pulse begins at full alpha without a jump.
    _speechPulseCounter = 0;
  } else if (_body) {
    // The pulse may stop at any alpha down to 0.7, so the body fades back to 1.
    services().tween(_body, 0.3, {.properties = {{"alpha", 1}}}, owner());
  }
}

void Tile::destroy() {
  auto& engine = tweens();
  // Stopped first, because their callbacks use this tile and the parts released below.
  engine.killTweensOf(this);
  engine.killDelayedCallsTo(this);  // a waiting grow-in, pending dance kicks
  _isPartyDancing = false;
  if (_fueCalloutHighlight) engine.killTweensOf(_fueCalloutHighlight.get());
  for (const auto& toxin : _toxins) toxin->destroy();
  _toxins.clear();
  if (_face) _face->destroy();
  _face = nullptr;
  _bodyImage = nullptr;
  _fueCalloutBorder = nullptr;
  _fueCalloutHighlight = nullptr;
  _relativeSpacesOccupied.clear();
  // Cleared directly, since setSpeechBubble() would start a fade on a body about to go.
  _speechBubble = nullptr;
  GridObject::destroy();
  // Let go last: the base call has just detached the body from this layer and the tile from its
  // parent.
  _breathingLayer = nullptr;
}

}  // namespace pelloria
