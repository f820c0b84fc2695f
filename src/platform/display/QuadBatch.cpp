/*
 * Collects quads as vertices already moved into the batch's space, so drawing is one call.
 * addQuad() and addImage() both end in addVertices(), which checks texture and smoothing and lets
 * the first quads fix both. reset() empties the batch, after which another texture may be taken.
 */
#include "platform/display/QuadBatch.h"

#include "platform/display/Image.h"
#include "platform/display/Painter.h"
#include "platform/display/TexturePage.h"

namespace pelloria::platform {

bool QuadBatch::accepts(const TexturePage* texture, bool smoothing) const {
  return _vertices.empty() || (texture == _texture.get() && smoothing == _smoothing);
}

bool QuadBatch::addVertices(std::span<const Vertex> vertices, const std::shared_ptr<TexturePage>& texture,
                            bool smoothing, const Matrix& transform, float alpha) {
  // Refusals come before any change, so a false return leaves the batch as it was; 6 vertices are
  // refused because 6 % 4 is 2.
  if (vertices.size() % 4 != 0 || !accepts(texture.get(), smoothing)) return false;
  if (_vertices.empty()) {
    _texture = texture;
    _smoothing = smoothing;
  }
  for (const Vertex& vertex : vertices) _vertices.push_back(vertex.transformed(transform, alpha));
  if (!vertices.empty()) notePictureChange();
  return true;
}

bool QuadBatch::addQuad(Quad& quad, float alpha, const Matrix* transform) {
  const auto corners = quad.vertices();
  // A given transform replaces the quad's own, while alphas multiply: 0.5 and 0.5 give 0.25.
  return addVertices(corners, nullptr, false, transform ? *transform : quad.transformationMatrix(),
                     quad.alpha() * alpha);
}

bool QuadBatch::addImage(Image& image, float alpha, const Matrix* transform) {
  TexturePage* root = image.texture() ? image.texture()->root() : nullptr;
  if (!root) return false;
  const auto corners = image.vertices();
  // The batch shares ownership of the page, so the image may go away first.
  return addVertices(corners, root->shared_from_this(), image.smoothing(),
                     transform ? *transform : image.transformationMatrix(), image.alpha() * alpha);
}

void QuadBatch::reset() {
  if (!_vertices.empty()) notePictureChange();
  _vertices.clear();
  // _smoothing may stay, since accepts() ignores it while there are no vertices.
  _texture.reset();
}

Rectangle QuadBatch::getBounds(const DisplayObject* targetSpace) {
  const Matrix m = getTransformationMatrix(targetSpace);
  if (_vertices.empty()) {
    // An empty batch still has a position: its own origin, with no size.
    const Point origin = m.transform({0, 0});
    return {origin.x, origin.y, 0, 0};
  }
  std::vector<Point> corners;
  corners.reserve(_vertices.size());
  for (const Vertex& vertex : _vertices) corners.push_back(m.transform({vertex.x, vertex.y}));
  return Rectangle::around(corners);
}

void QuadBatch::render(Painter& painter) {
  // A batch whose texture was released keeps its vertices but draws nothing.
  if (_vertices.empty() || (_texture && _texture->isReleased())) return;
  painter.batchQuads(_vertices, _texture.get(), _smoothing);
}

}  // namespace pelloria::platform
