#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/display/Matrix.h"
#include "platform/display/Vertex.h"

namespace pelloria::platform {

class DisplayObject;
class QuadBatch;
class RenderContext;
class TexturePage;
struct Rectangle;

// Walks a display tree and draws it with as few backend calls as possible: consecutive quads
// that share texture, blend mode and smoothing go out as one batch. Objects that are
// invisible, fully transparent or disposed are skipped with their subtree, and in a frame
// begun with beginFrame() so is every quad wholly outside its width and height.
class Painter {
 public:
  explicit Painter(std::shared_ptr<RenderContext> context);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // One frame of the screen: restores a lost device first (returning true then), then clears to
  // the colour (0xRRGGBB) and alpha.
  bool beginFrame(int width, int height, std::uint32_t clearColor = 0, float clearAlpha = 1);
  // Draws the object with its own transform, or `transform` in its place, and its alpha times
  // `alpha`.
  void render(DisplayObject& object, const Matrix* transform = nullptr, float alpha = 1);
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
  bool outsideView(const Vertex* corners) const;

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
};

}  // namespace pelloria::platform
