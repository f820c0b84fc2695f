#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Touch.h"

namespace pelloria::platform {

class IRuntime;
class NativeOverlay;
class Painter;
class RenderContext;
struct KeyData;
struct RawTouch;

// The root of the display tree, as big as the screen. Over a runtime it follows the runtime's
// size, turns its raw touches into TouchEvents on the touched objects, re-sends "keyDown" and
// "keyUp" (data: KeyData) on itself, broadcasts "frameTick" (data: double, seconds since the
// last frame) to the tree and draws the tree and then the native overlay on "render". The
// runtime must outlive the stage. The native overlay is offered touches and keys first. Without a runtime, tests feed it through the process*
// calls.
//
// A frame is drawn only when something that shows changed since the last drawn one: a display
// property or the children of an object in the tree, a texture's pixels, the stage's size or
// colour, the native overlay, a restored device, or the window's picture lost (the runtime's
// "expose"). Otherwise nothing is drawn or presented and the last picture stays on screen.
// render() of an object may bring its own content up to date (a text laid out, a flattened
// sprite compiled); that counts as part of the frame being drawn.
class Stage : public DisplayObjectContainer {
 public:
  // Draws through the runtime's renderer, or only counts when it has none (headless).
  static std::shared_ptr<Stage> create(IRuntime& runtime, std::shared_ptr<RenderContext> context = nullptr);
  // No runtime; a null context means a counting (null) backend.
  static std::shared_ptr<Stage> create(int width, int height, std::shared_ptr<RenderContext> context = nullptr);
  ~Stage() override;

  int stageWidth() const { return _width; }
  int stageHeight() const { return _height; }
  void setSize(int width, int height);  // dispatches "resize" (data: StageSize) on a change
  // A stage on a runtime follows the runtime's size, but never below this.
  void setMinimumSize(int width, int height);
  std::uint32_t color() const { return _color; }
  void setColor(std::uint32_t rgb);
  // Draws every frame, changed or not: to rule the skipping out when a picture looks stale.
  // A stage on a runtime starts with it on when PELLORIA_DRAW_EVERY_FRAME is set to 1.
  void setDrawsEveryFrame(bool value) { _drawsEveryFrame = value; }
  bool drawsEveryFrame() const { return _drawsEveryFrame; }
  // Whether the next renderFrame() draws.
  bool needsDrawing() const;

  void processTouch(const RawTouch& raw);
  // Returns false when a listener prevented the key's default action.
  bool processKey(std::string_view type, const KeyData& key);
  void advanceFrame(double passedSeconds);
  void renderFrame();

  Painter& painter() { return *_painter; }
  const std::shared_ptr<RenderContext>& context() const { return _context; }
  NativeOverlay& nativeOverlay() { return *_overlay; }
  const std::vector<Touch>& activeTouches() const { return _touches; }

  Rectangle getBounds(const DisplayObject* targetSpace) override;
  std::shared_ptr<DisplayObject> hitTest(Point local, bool forTouch = false) override;

 protected:
  void onPictureChange(bool structural) override;
  void onPictureLoss(const Rectangle& drawn) override;

 private:
  friend class DisplayObject;
  friend class DisplayObjectContainer;

  Stage(int width, int height, std::shared_ptr<RenderContext> context);
  // The objects of this tree that listen for "frameTick" are kept in a list of their own, in
  // tree order, so a frame reaches them without walking the tree.
  void addFrameReceiver(DisplayObject& object);
  void addFrameReceiversIn(DisplayObject& subtree);
  void orderFrameReceivers();
  void broadcastFrame(double passedSeconds);
  void listenTo(IRuntime& runtime);
  Touch& trackTouch(const RawTouch& raw);
  void dispatchTouch(const Touch& touch);
  void followRuntimeSize(int width, int height);
  void draw();
  Rectangle redrawnBox();
  void noteWholeChange();

  int _width;
  int _height;
  int _minWidth = 0;
  int _minHeight = 0;
  std::uint32_t _color = 0;
  std::shared_ptr<RenderContext> _context;
  std::unique_ptr<Painter> _painter;
  std::shared_ptr<NativeOverlay> _overlay;
  std::vector<Touch> _touches;
  std::vector<Listener> _runtimeListeners;
  IRuntime* _runtime = nullptr;
  double _lastFrameMs = -1;
  bool _changed = true;
  bool _wholeChanged = true;  // a change no object's box holds: the stage's size or colour, a lost picture
  Rectangle _lost;            // where objects that left the tree drew
  bool _drawsEveryFrame = false;
  std::vector<std::weak_ptr<DisplayObject>> _frameReceivers;
  std::vector<std::shared_ptr<DisplayObject>> _frameTargets;  // reused by each frame's dispatch
  std::vector<std::shared_ptr<EventDispatcher>> _touchPath;     // reused by each touch's dispatch
  std::vector<Touch> _touchEventTouches;                        // the same
  bool _frameOrderStale = false;
};

}  // namespace pelloria::platform
