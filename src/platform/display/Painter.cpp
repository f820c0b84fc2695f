#include "platform/display/Painter.h"

#include <algorithm>
#include <array>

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
    indices.insert(indices.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
  }
  return indices;
}

}  // namespace

Painter::Painter(std::shared_ptr<RenderContext> context) : _context(std::move(context)) {
  _states.push_back(State{Matrix{}, 1, BlendMode::Normal});
}

Painter::~Painter() = default;

bool Painter::beginFrame(int width, int height, std::uint32_t clearColor, float clearAlpha) {
  const bool restored = _context->restoreIfLost();
  _states.resize(1);
  _drawCalls = 0;
  _viewWidth = static_cast<float>(width);
  _viewHeight = static_cast<float>(height);
  _culls = true;
  _context->backend().beginFrame(width, height);
  _context->backend().setRenderTarget(IRenderBackend::NO_TEXTURE);
  _context->backend().clear(clearColor, clearAlpha);
  return restored;
}

void Painter::render(DisplayObject& object, const Matrix* transform, float alpha) {
  if (!object.hasVisibleArea()) return;
  pushState(transform ? *transform : object.transformationMatrix(), object.alpha() * alpha, object.blendMode());
  object.render(*this);
  popState();
}

void Painter::endFrame() {
  flush();
  _context->backend().endFrame();
}

std::vector<std::shared_ptr<QuadBatch>> Painter::compile(DisplayObject& object) {
  flush();
  std::vector<std::shared_ptr<QuadBatch>> batches;
  auto* const outerTarget = _compileTarget;
  std::vector<State> outerStates;
  outerStates.swap(_states);
  // Auto at the root: what inherits its mode keeps inheriting from wherever the copy is drawn.
  _states.push_back(State{Matrix{}, 1, BlendMode::Auto});
  _compileTarget = &batches;
  object.render(*this);
  flush();
  _compileTarget = outerTarget;
  _states.swap(outerStates);
  return batches;
}

void Painter::pushState(const Matrix& local, float alpha, BlendMode blend) {
  const State& top = _states.back();
  _states.push_back(State{local.then(top.matrix), top.alpha * alpha, blend == BlendMode::Auto ? top.blend : blend});
}

void Painter::popState() {
  if (_states.size() > 1) _states.pop_back();
}

bool Painter::continuesBatch(const TexturePage* texture, bool smoothing) const {
  return texture == _batchTexture.get() && blendMode() == _batchBlend && (!texture || smoothing == _batchSmoothing);
}

bool Painter::outsideView(const Vertex* corners) const {
  // Compiled quads are drawn later under other transforms, so they are never left out. The
  // edges count as inside: only what cannot cover any pixel is left out.
  if (!_culls || _compileTarget) return false;
  float left = corners[0].x, right = left, top = corners[0].y, bottom = top;
  for (int i = 1; i < 4; ++i) {
    left = std::min(left, corners[i].x);
    right = std::max(right, corners[i].x);
    top = std::min(top, corners[i].y);
    bottom = std::max(bottom, corners[i].y);
  }
  return right < 0 || bottom < 0 || left > _viewWidth || top > _viewHeight;
}

void Painter::batchQuads(std::span<const Vertex> local, TexturePage* texture, bool smoothing) {
  const Matrix& m = matrix();
  const float a = alpha();
  for (size_t q = 0; q + 4 <= local.size(); q += 4) {
    std::array<Vertex, 4> corners;
    for (size_t i = 0; i < 4; ++i) corners[i] = local[q + i].transformed(m, a);
    if (outsideView(corners.data())) continue;
    if (_vertices.empty() || !continuesBatch(texture, smoothing)) {
      flush();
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
    const auto handle = _batchTexture ? _batchTexture->handle() : IRenderBackend::NO_TEXTURE;
    if (_batchTexture && handle == IRenderBackend::NO_TEXTURE) {  // its device is gone: draw nothing
      _vertices.clear();
      _batchTexture.reset();
      return;
    }
    const auto& indices = quadIndices(_indices, _vertices.size() / 4);
    _context->backend().drawTriangles(handle, _batchBlend, _batchSmoothing, _vertices,
                                      std::span<const int>(indices.data(), _vertices.size() / 4 * 6));
    ++_drawCalls;
  }
  _vertices.clear();
  _batchTexture.reset();
}

void Painter::setClipRect(const Rectangle* clip) {
  flush();
  _context->backend().setClipRect(clip);
}

void Painter::setRenderTarget(std::uint32_t target) {
  flush();
  _context->backend().setRenderTarget(target);
}

}  // namespace pelloria::platform
