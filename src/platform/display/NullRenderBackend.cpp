/*
 * Stands in for a GPU by tracking texture sizes and counting draws, with no pixels stored. Handles
 * live in _textures from createTexture() until they are destroyed or a simulated loss voids them.
 */
#include "platform/display/NullRenderBackend.h"

namespace pelloria::platform {

IRenderBackend::TextureHandle NullRenderBackend::createTexture(int width, int height, bool renderTarget, bool cleared) {
  if (_refuseTextures) return NO_TEXTURE;
  // Handles only count up, even across a loss, so an old one does not come to name a newer
  // texture.
  const TextureHandle handle = _nextHandle++;
  _textures[handle] = Size{width, height};
  return handle;
}

void NullRenderBackend::destroyTexture(TextureHandle texture) { _textures.erase(texture); }

bool NullRenderBackend::uploadPixels(TextureHandle texture, std::span<const std::uint8_t> rgba) {
  const auto found = _textures.find(texture);
  // A 2 by 2 texture accepts exactly 16 bytes; an unknown handle fails.
  return found != _textures.end() &&
         rgba.size() == static_cast<size_t>(found->second.width) * static_cast<size_t>(found->second.height) * 4;
}

void NullRenderBackend::beginFrame(int width, int height) {
  _drawCalls = 0;
  _quads = 0;
}

void NullRenderBackend::drawTriangles(TextureHandle texture, BlendMode blend, bool smoothing,
                                      std::span<const Vertex> vertices, std::span<const int> indices) {
  ++_drawCalls;
  _quads += static_cast<int>(vertices.size() / 4);
}

std::vector<std::uint8_t> NullRenderBackend::readPixels(int& width, int& height) {
  width = height = 0;
  return {};
}

bool NullRenderBackend::consumeDeviceLoss() {
  // Reading clears the flag, so a loss is reported once.
  const bool lost = _lost;
  _lost = false;
  return lost;
}

void NullRenderBackend::simulateDeviceLoss() {
  // Like a real loss, every handle is void; the context re-creates them.
  _textures.clear();
  _lost = true;
}

}  // namespace pelloria::platform
