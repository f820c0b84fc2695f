#pragma once

#include <memory>
#include <vector>

#include "engine/model/TileValue.h"
#include "engine/objects/GridObject.h"

namespace pelloria::platform {
class Image;
}

namespace pelloria {

class SpeechBubble;
class TileFace;
class Toxin;

// One block on the board: colour 0 to 3 (0 is sand: no face, never matches), size 1 to 5,
// upright or flat, movable or locked, with its toxins, the cells it covers and every animation
// it plays. Walls and divisible tiles derive from it. A tile needs no board: it reads the grid's
// geometry and the board's tween factor only, so the goal placards can build one for an icon.
//
// Inside the tile: the breathing layer (never animated) holds the body, which holds the body
// image, the face and the callout highlight; the toxins and the callout border follow. The
// tile's "own" tweens are those of the tile container (position, scale, alpha); stopping them
// leaves the body's running.
class Tile : public GridObject {
 public:
  static constexpr const char* REGULAR = "regular";
  static constexpr const char* DESTRUCTIBLE = "destructible";
  static constexpr const char* DIVISIBLE = "divisible";
  static constexpr double scaleWhenDraggingMe = 0.9;

  // A covered cell relative to the top-left one.
  struct Cell {
    int x = 0;
    int y = 0;
    bool operator==(const Cell&) const = default;
  };

  static std::shared_ptr<Tile> create(Services services);

  virtual void initialize(int col, int row, int color, int size, bool isVertical, bool isFromVerticalMerge,
                          int generation, bool isMovable, int numToxins);
  const char* getType() const;
  void destroy() override;

  // One board tick: the bubble-slot pulse, the face, the toxins, the dance spring.
  void update(double dt);
  void onPostGameCascadeTweenIn();

  // Moves.
  void rememberColAndRowBeforeMove();
  void onStartDraggingMe();
  void onStopDraggingMe();
  // One drag step; the board has already changed the cell.
  void easeToNewLocation();
  void onMoveTileInDirectionFail(bool isTileDragging);
  void revertToSpaceBeforeMoveBegan();
  virtual void shakeMeFromPreventingTileDraggingMove(int dx, int dy);

  // Matching and refilling.
  void onMatch();
  // A tile appearing in an emptied cell: fades in over `duration` after `delay` (never scaled),
  // grows from its top-left cell's centre in three stages scaled by the board's tween factor.
  void animateInPart1(double delay, double duration);

  void fallAsleep();
  void fallAsleepImmediately();

  // The win dance: a spring on the body's height, kicked after the delays.
  void startPartyDancing(double delay);
  void doADancingWaveWithDelay(double delay);

  void addFUECalloutBorder();
  void removeFUECalloutBorder();
  void addFUECalloutHighlight();
  void removeFUECalloutHighlight();

  const std::shared_ptr<SpeechBubble>& speechBubble() const { return _speechBubble; }
  // Setting one restarts the body's alpha pulse; clearing it fades the body back to 1.
  void setSpeechBubble(std::shared_ptr<SpeechBubble> bubble);

  int colBeforeMove() const { return _colBeforeMove; }
  int rowBeforeMove() const { return _rowBeforeMove; }
  int colBeforeSwap() const { return _colBeforeSwap; }
  void setColBeforeSwap(int value) { _colBeforeSwap = value; }
  int rowBeforeSwap() const { return _rowBeforeSwap; }
  void setRowBeforeSwap(int value) { _rowBeforeSwap = value; }
  const std::shared_ptr<platform::Image>& bodyImage() const { return _bodyImage; }
  double bodyNormalWidth() const { return _bodyNormalWidth; }
  double bodyNormalHeight() const { return _bodyNormalHeight; }
  const std::shared_ptr<platform::Sprite>& breathingLayer() const { return _breathingLayer; }
  const std::shared_ptr<TileFace>& face() const { return _face; }
  const std::vector<std::shared_ptr<Toxin>>& toxins() const { return _toxins; }
  const std::shared_ptr<platform::Image>& fueCalloutBorder() const { return _fueCalloutBorder; }
  const std::shared_ptr<platform::Image>& fueCalloutHighlight() const { return _fueCalloutHighlight; }
  // What the rules and the counts read of the tile.
  const TileValue& value() const { return _value; }
  // Its name in its board's model; 0 off a board.
  int id() const { return _value.id; }
  void setId(int id) { _value.id = id; }
  int generation() const { return _value.generation; }
  void setGeneration(int value) { _value.generation = value; }
  int gridWidth() const { return _value.gridWidth; }
  int gridHeight() const { return _value.gridHeight; }
  bool isMovable() const { return _value.isMovable; }
  bool isVertical() const { return _value.isVertical; }
  int myColor() const { return _value.color; }
  int numToxins() const { return _value.numToxins; }
  int size() const { return _value.size; }
  bool isPartyDancing() const { return _isPartyDancing; }
  // Column by column: x ascending outside, y ascending inside.
  const std::vector<Cell>& relativeSpacesOccupied() const { return _relativeSpacesOccupied; }

  bool isFromVerticalMerge = false;
  double mergeXPos = 0;
  double mergeYPos = 0;

 protected:
  explicit Tile(Services services);

  void setRelativeSpacesOccupied();
  void makeTileImage();
  virtual void beginTweeningIn();
  virtual void onFinishedTweeningIn() {}
  // Stretches the image over `width` x `height` centred on (x, y); a quarter turn lays a flat
  // picture upright, stretched along its own width first.
  static void coverWith(platform::Image& image, double x, double y, double width, double height, bool quarterTurn);
  // The owner to name for everything the tile schedules: it dies with the tile.
  std::weak_ptr<const void> owner() { return weak_from_this(); }

  TileValue _value;
  int _colBeforeMove = 0;
  int _rowBeforeMove = 0;

 private:
  // Colour 0 to 3 and size 1 to 5: the only tiles with a look.
  bool hasLook() const;
  void makeBody();
  void makeToxins();
  void prepareGrowIn();
  void kickDance();
  void stepDance();
  void startHighlightPulse();
  double bodyCenterX() const { return _value.gridWidth * cellSize() / 2; }
  double bodyCenterY() const { return _value.gridHeight * cellSize() / 2; }
  double cellSize() const;

  std::vector<Cell> _relativeSpacesOccupied;
  int _colBeforeSwap = 0;
  int _rowBeforeSwap = 0;
  std::shared_ptr<SpeechBubble> _speechBubble;
  double _speechPulseCounter = 0;
  bool _isPartyDancing = false;
  double _dancingScaleY = 1;
  double _dancingScaleYVel = 0;
  std::shared_ptr<platform::Sprite> _breathingLayer;
  std::shared_ptr<platform::Image> _bodyImage;
  double _bodyNormalWidth = 0;
  double _bodyNormalHeight = 0;
  std::shared_ptr<TileFace> _face;
  std::vector<std::shared_ptr<Toxin>> _toxins;
  std::shared_ptr<platform::Image> _fueCalloutBorder;
  std::shared_ptr<platform::Image> _fueCalloutHighlight;
};

}  // namespace pelloria
