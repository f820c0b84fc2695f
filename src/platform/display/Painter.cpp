/*
 * Turns a walk over display objects into batched triangle draws. renderWith() pushes a state, lets
 * the object render itself through calls such as batchQuads(), then pops it. batchQuads()
 * transforms corners and gathers them until texture, blend mode or smoothing changes, when flush()
 * sends them to the backend or the compile target. measure() takes the same walk but only records
 * boxes. A partial redraw needs measure(), beginFrame() with the resulting box, render() and
 * endFrame() in that order, because skipping objects relies on the bounds just measured.
 */
#include "platform/display/Painter.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/display/DisplayObject.h"
#include "platform/display/IRenderBackend.h"
#include "platform/display/QuadBatch.h"
#include "platform/display/RenderContext.h"
#include "platform/display/TexturePage.h"

namespace pelloria::platform {

namespace {

const std::vector<int>& quadIndices(std::vector<int>& indices, size_t quadCount) {
  // Two triangles per quad over corners TL, TR, BL, BR; grown once and reused every frame.
  for (size_t q = indices.size() / 6; q < quadCount; ++q) {
    const int base = static_cast<int>(q * 4);
    // Quad 1 has base 4 and adds 4, 5, 6 and 5, 7, 6.
    indices.insert(indices.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
  }
  return indices;
}

}  // namespace

Painter::Painter(std::shared_ptr<RenderContext> context) : _context(std::move(context)) {
  // This bottom state stays on the stack, so matrix(), alpha() and blendMode() have one to read.
  _states.push_back(State{Matrix{}, 1, BlendMode::Normal});
}

Painter::~Painter() { forgetFrame(); }

bool Painter::beginFrame(int width, int height, std::uint32_t clearColor, float clearAlpha) {
  return begin(width, height, clearColor, clearAlpha, nullptr);
}

bool Painter::beginFrame(int width, int height, std::uint32_t clearColor, float clearAlpha,
                         const Rectangle& changed) {
  return begin(width, height, clearColor, clearAlpha, &changed);
}

bool Painter::begin(int width, int height, std::uint32_t clearColor, float clearAlpha, const Rectangle* changed) {
  const bool restored = _context->restoreIfLost();
  _states.resize(1);
  _drawCalls = 0;
  _viewWidth = static_cast<float>(width);
  _viewHeight = static_cast<float>(height);
  _culls = true;
  const Rectangle screen{0, 0, _viewWidth, _viewHeight};
  // The old picture is usable only if the device kept it and the size is the same; otherwise the
  // whole frame is drawn into a new texture.
  const bool hasLastFrame = changed && !restored && _kept != IRenderBackend::NO_TEXTURE && width == _keptWidth &&
                            height == _keptHeight;
  if (!changed)
    forgetFrame();
  else if (!hasLastFrame)
    keepFrame(width, height);
  // A box equal to the screen counts as a whole frame, which measures while it draws.
  _redrawsPart = hasLastFrame && *changed != screen;
  _cullBox = _redrawsPart ? changed->intersection(screen) : screen;
  _measuresWhileDrawing = changed && !_redrawsPart;
  _bounds.clear();
  _objectClip = nullptr;
  auto& backend = _context->backend();
  backend.beginFrame(width, height);
  backend.setRenderTarget(_kept);  // the screen itself while no frame is kept
  // The clip must be in place before the clear, which would otherwise wipe the part of the kept
  // picture that is not redrawn.
  applyClip();
  backend.clear(clearColor, clearAlpha);
  return restored;
}

void Painter::keepFrame(int width, int height) {
  // A lost device took the old texture's pixels; a new size needs a new one.
  forgetFrame();
  _kept = _context->backend().createTexture(width, height, true, true);
  _keptWidth = width;
  _keptHeight = height;
}

void Painter::forgetFrame() {
  if (_kept != IRenderBackend::NO_TEXTURE) _context->backend().destroyTexture(_kept);
  _kept = IRenderBackend::NO_TEXTURE;
}

Rectangle Painter::measure(DisplayObject& root) {
  _states.resize(1);
  _bounds.clear();
  _measuring = true;
  render(root);
  _measuring = false;
  // Taking the box out also empties it, so the next measure() starts from nothing.
  return std::exchange(_changed, Rectangle{});
}

void Painter::render(DisplayObject& object, const Matrix* transform, float alpha) {
  renderWith(object, transform ? *transform : object.transformationMatrix(), object.alpha() * alpha);
}

void Painter::renderChild(DisplayObject& child) { renderWith(child, child.transformationMatrix(), child.alpha()); }

void Painter::renderWith(DisplayObject& object, const Matrix& local, float alpha) {
  if (!object.hasVisibleArea()) {
    // An object that has just been hidden draws nowhere now, but noting it still adds its old
    // place to the changed area.
    if (tracksBounds()) noteDrawn(object, {});
    return;
  }
  // Measured by this frame's walk: wholly outside the redrawn box, it would change no pixel.
  if (_redrawsPart && !_compileTarget && !object.drawnBounds().intersects(_cullBox)) return;
  pushState(local, alpha, object.blendMode());
  if (tracksBounds()) _bounds.emplace_back();
  object.render(*this);
  popState();
  if (tracksBounds()) {
    // The object's box comes off the stack first, so that noteDrawn() unites it into the parent's
    // box, not its own.
    const Rectangle drawn = _bounds.back();
    _bounds.pop_back();
    noteDrawn(object, drawn);
  }
}

void Painter::noteDrawn(DisplayObject& object, const Rectangle& drawn) {
  if (!_bounds.empty()) _bounds.back().unite(drawn);
  if (object.takePictureChange()) {
    // The old bounds must be read before they are replaced below. An object moved from x 0 to x
    // 50, 10 wide, changes the span from 0 to 60, so its old image is cleared too.
    _changed.unite(object.drawnBounds());
    _changed.unite(drawn);
  }
  object.setDrawnBounds(drawn);
}

void Painter::endFrame() {
  flush();
  auto& backend = _context->backend();
  _measuresWhileDrawing = false;
  _changed = {};  // a whole frame covered every change it met
  if (_kept != IRenderBackend::NO_TEXTURE) {
    _redrawsPart = false;
    _objectClip = nullptr;
    // The copy needs the whole picture, so the clip left by a partial redraw is lifted first.
    backend.setClipRect(nullptr);
    backend.setRenderTarget(IRenderBackend::NO_TEXTURE);
    backend.copyTexture(_kept);
  }
  backend.endFrame();
}

std::vector<std::shared_ptr<QuadBatch>> Painter::compile(DisplayObject& object) {
  // Quads already pending belong to the outer target and would otherwise end up in the compiled
  // batches.
  flush();
  std::vector<std::shared_ptr<QuadBatch>> batches;
  auto* const outerTarget = _compileTarget;
  std::vector<State> outerStates;
  outerStates.swap(_states);
  // Auto at the root: what inherits its mode keeps inheriting from wherever the copy is drawn.
  _states.push_back(State{Matrix{}, 1, BlendMode::Auto});
  _compileTarget = &batches;
  object.render(*this);
  // The last quads must go out while _compileTarget still points at this list.
  flush();
  _compileTarget = outerTarget;
  _states.swap(outerStates);
  return batches;
}

void Painter::pushState(const Matrix& local, float alpha, BlendMode blend) {
  const State& top = _states.back();
  // The local matrix applies first, then the parent's. Alphas multiply, so 0.5 under 0.5 gives
  // 0.25.
  _states.push_back(State{local.then(top.matrix), top.alpha * alpha, blend == BlendMode::Auto ? top.blend : blend});
}

void Painter::popState() {
  if (_states.size() > 1) _states.pop_back();
}

bool Painter::continuesBatch(const TexturePage* texture, bool smoothing) const {
  return texture == _batchTexture.get() && blendMode() == _batchBlend && (!texture || smoothing == _batchSmoothing);
}

bool Painter::outsideView(const Rectangle& box) const {
  // Compiled quads are drawn later under other transforms, so they are never left out. The
  // edges count as inside: only what cannot cover any pixel is left out.
  if (!_culls || _compileTarget) return false;
  return box.right() < _cullBox.x || box.bottom() < _cullBox.y || box.x > _cullBox.right() ||
         box.y > _cullBox.bottom();
}

Rectangle Painter::cornersBox(const Vertex* corners) {
  // A rotation or negative scale can put any corner at any edge, so all four are compared.
  float left = corners[0].x, right = left, top = corners[0].y, bottom = top;
  for (int i = 1; i < 4; ++i) {
    left = std::min(left, corners[i].x);
    right = std::max(right, corners[i].x);
    top = std::min(top, corners[i].y);
    bottom = std::max(bottom, corners[i].y);
  }
  return {left, top, right - left, bottom - top};
}

void Painter::batchQuads(std::span<const Vertex> local, TexturePage* texture, bool smoothing) {
  const Matrix& m = matrix();
  const float a = alpha();
  for (size_t q = 0; q + 4 <= local.size(); q += 4) {
    std::array<Vertex, 4> corners;
    // Transform and alpha are baked into the vertices, which lets objects with different ones
    // share a batch.
    for (size_t i = 0; i < 4; ++i) corners[i] = local[q + i].transformed(m, a);
    const Rectangle box = cornersBox(corners.data());
    // Bounds grow before culling, so an object off the screen still gets its true box.
    if (tracksBounds() && !_bounds.empty()) _bounds.back().unite(box);
    if (_measuring && !_compileTarget) continue;
    if (outsideView(box)) continue;
    if (_vertices.empty() || !continuesBatch(texture, smoothing)) {
      flush();
      // The batch shares ownership of the texture, keeping it alive until flush().
      _batchTexture = texture ? texture->shared_from_this() : nullptr;
      _batchBlend = blendMode();
      _batchSmoothing = smoothing;
    }
    _vertices.insert(_vertices.end(), corners.begin(), corners.end());
  }
}

void Painter::flush() {
  if (_vertices.empty()) return;
  if (_compileTarget) {
    auto batch = QuadBatch::create();
    batch->addVertices(_vertices, _batchTexture, _batchSmoothing);
    batch->setBlendMode(_batchBlend);
    _compileTarget->push_back(std::move(batch));
  } else {
    // The handle is looked up only now, at sending.
    const auto handle = _batchTexture ? _batchTexture->handle() : IRenderBackend::NO_TEXTURE;
    if (_batchTexture && handle == IRenderBackend::NO_TEXTURE) {  // its device is gone: draw nothing
      _vertices.clear();
      _batchTexture.reset();
      return;
    }
    const auto& indices = quadIndices(_indices, _vertices.size() / 4);
    // _indices may have grown for a larger batch, so only six per quad of this one are passed.
    _context->backend().drawTriangles(handle, _batchBlend, _batchSmoothing, _vertices,
                                      std::span<const int>(indices.data(), _vertices.size() / 4 * 6));
    ++_drawCalls;
  }
  _vertices.clear();
  _batchTexture.reset();
}

void Painter::setClipRect(const Rectangle* clip) {
  if (_measuring && !_compileTarget) return;
  // Pending quads were gathered under the old clip and must be drawn with it.
  flush();
  // The box is copied, since applyClip() reads it after the caller's rectangle may be gone.
  if (clip) _objectClipBox = *clip;
  _objectClip = clip ? &_objectClipBox : nullptr;
  applyClip();
}

void Painter::applyClip() {
  // An object's clip holds inside the redrawn box.
  if (!_redrawsPart) {
    _context->backend().setClipRect(_objectClip);
    return;
  }
  // Redrawing (0, 0, 100, 100) with an object clip of (50, 50, 100, 100) leaves (50, 50, 50, 50).
  const Rectangle box = _objectClip ? _objectClip->intersection(_cullBox) : _cullBox;
  _context->backend().setClipRect(&box);
}

void Painter::setRenderTarget(std::uint32_t target) {
  // Quads gathered so far belong to the previous target.
  flush();
  _context->backend().setRenderTarget(target);
}

}  // namespace pelloria::platform
