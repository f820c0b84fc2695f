#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Vertex.h"

namespace pelloria::platform {

class TexturePage;
class Quad;
class Image;

// Many quads of one texture and smoothing kept as ready vertices and drawn in one call (its
// own blend mode applies to all). Quads are added with a transform into the batch's space; a
// quad with another texture than the batch's is refused (returns false).
class QuadBatch : public DisplayObject {
 public:
  static std::shared_ptr<QuadBatch> create() { return std::shared_ptr<QuadBatch>(new QuadBatch()); }

  bool addQuad(Quad& quad, float alpha = 1, const Matrix* transform = nullptr);
  bool addImage(Image& image, float alpha = 1, const Matrix* transform = nullptr);
  // Raw quads (4 vertices each, corner order TL, TR, BL, BR), already in batch space.
  bool addVertices(std::span<const Vertex> vertices, const std::shared_ptr<TexturePage>& texture,
                   bool smoothing, const Matrix& transform = {}, float alpha = 1);
  void reset();

  int numQuads() const { return static_cast<int>(_vertices.size() / 4); }
  const std::vector<Vertex>& vertices() const { return _vertices; }
  const std::shared_ptr<TexturePage>& texture() const { return _texture; }
  bool smoothing() const { return _smoothing; }

  Rectangle getBounds(const DisplayObject* targetSpace) override;
  void render(Painter& painter) override;

 protected:
  QuadBatch() = default;

 private:
  bool accepts(const TexturePage* texture, bool smoothing) const;

  std::vector<Vertex> _vertices;
  std::shared_ptr<TexturePage> _texture;
  bool _smoothing = true;
};

}  // namespace pelloria::platform
