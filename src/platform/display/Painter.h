#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/display/Matrix.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Vertex.h"

namespace pelloria::platform {

class DisplayObject;
class QuadBatch;
class RenderContext;
class TexturePage;

// Walks a display tree and draws it with as few backend calls as possible: consecutive quads
// that share texture, blend mode and smoothing go out as one batch. Objects that are
// invisible, fully transparent or disposed are skipped with their subtree, and in a frame
// begun with beginFrame() so is every quad wholly outside its width and height.
//
// A screen frame may be drawn into a texture the painter keeps, then copied to the screen. So a
// frame may redraw only a box of the last one: measure() first walks the tree without drawing,
// notes where each object draws and returns where the objects that changed drew before and
// draw now; a frame begun on that box clears and draws only inside it, leaving out every
// object wholly outside, and the rest of the picture stays as it was.
class Painter {
 public:
  explicit Painter(std::shared_ptr<RenderContext> context);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // One frame of the screen: restores a lost device first (returning true then), then clears to
  // the colour (0xRRGGBB) and alpha.
  bool beginFrame(int width, int height, std::uint32_t clearColor = 0, float clearAlpha = 1);
  // The same, keeping the picture for the next frame, and redrawing only `changed` (screen
  // pixels, whole ones) of the last one kept; the whole frame when none of this size is kept.
  // A whole frame measures as it draws, so it needs no measure() first.
  bool beginFrame(int width, int height, std::uint32_t clearColor, float clearAlpha, const Rectangle& changed);
  // Walks the tree as render() would, drawing nothing: each object's drawnBounds() become
  // where it draws now. Returns the screen box of every object that noted a change since its
  // last walk, where it drew then and where it draws now.
  Rectangle measure(DisplayObject& root);
  // The device lost the kept picture: the next frame is drawn whole.
  void forgetFrame();
  // Draws the object with its own transform, or `transform` in its place, and its alpha times
  // `alpha`.
  void render(DisplayObject& object, const Matrix* transform = nullptr, float alpha = 1);
  // A child under the current state, with its own transform, alpha and blend mode.
  void renderChild(DisplayObject& child);
  void endFrame();
  int drawCalls() const { return _drawCalls; }  // of the current or last frame

  // Instead of drawing, collects what `object` would draw (in its own space) as quad batches.
  std::vector<std::shared_ptr<QuadBatch>> compile(DisplayObject& object);

  // Used by display objects while they render: the state stack of world transform, alpha and
  // blend mode, and the batching of quads in local space.
  void pushState(const Matrix& local, float alpha, BlendMode blend);
  void popState();
  const Matrix& matrix() const { return _states.back().matrix; }
  float alpha() const { return _states.back().alpha; }
  BlendMode blendMode() const { return _states.back().blend; }
  // Quads as 4 vertices each (top-left, top-right, bottom-left, bottom-right) in local space,
  // texture coordinates already in the root texture; a null texture fills with colour.
  void batchQuads(std::span<const Vertex> local, TexturePage* texture, bool smoothing);
  void setClipRect(const Rectangle* clip);  // screen space; null to stop clipping
  // Sends the pending batch to the backend (or the compile target).
  void flush();
  // Draws into a render texture's GPU texture until the next call (NO_TEXTURE: the screen).
  void setRenderTarget(std::uint32_t target);

  std::shared_ptr<RenderContext> context() const { return _context; }

 private:
  struct State {
    Matrix matrix;
    float alpha;
    BlendMode blend;
  };

  bool continuesBatch(const TexturePage* texture, bool smoothing) const;
  bool outsideView(const Rectangle& box) const;
  void renderWith(DisplayObject& object, const Matrix& local, float alpha);
  bool tracksBounds() const { return (_measuring || _measuresWhileDrawing) && !_compileTarget; }
  void noteDrawn(DisplayObject& object, const Rectangle& drawn);
  bool begin(int width, int height, std::uint32_t clearColor, float clearAlpha, const Rectangle* changed);
  void keepFrame(int width, int height);
  void applyClip();
  static Rectangle cornersBox(const Vertex* corners);

  std::shared_ptr<RenderContext> _context;
  std::vector<State> _states;
  std::vector<Vertex> _vertices;
  std::vector<int> _indices;
  std::shared_ptr<TexturePage> _batchTexture;
  BlendMode _batchBlend = BlendMode::Normal;
  bool _batchSmoothing = true;
  int _drawCalls = 0;
  std::vector<std::shared_ptr<QuadBatch>>* _compileTarget = nullptr;
  float _viewWidth = 0;
  float _viewHeight = 0;
  bool _culls = false;  // only once a frame says how big the screen is
  Rectangle _cullBox;   // what a screen frame draws: the screen, or the box it redraws

  // The last screen frame, and its size; NO_TEXTURE while none is kept.
  std::uint32_t _kept = 0;
  int _keptWidth = 0;
  int _keptHeight = 0;
  bool _redrawsPart = false;  // the current frame redraws _cullBox only
  const Rectangle* _objectClip = nullptr;  // set by an object while it draws
  Rectangle _objectClipBox;

  bool _measuring = false;            // walking without drawing
  bool _measuresWhileDrawing = false;  // a whole kept frame: one walk draws and measures
  std::vector<Rectangle> _bounds;  // of the objects being walked, innermost last
  Rectangle _changed;
};

}  // namespace pelloria::platform
