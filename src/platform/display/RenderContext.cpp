/*
 * Tracks GPU textures through weak pointers, so the list itself keeps none alive, and rebuilds the
 * live ones after a device loss.
 */
#include "platform/display/RenderContext.h"

#include <algorithm>

#include "platform/display/IRenderBackend.h"
#include "platform/display/TexturePage.h"

namespace pelloria::platform {

RenderContext::RenderContext(std::unique_ptr<IRenderBackend> backend) : _backend(std::move(backend)) {}

RenderContext::~RenderContext() = default;

void RenderContext::registerTexture(const std::shared_ptr<TexturePage>& texture) {
  std::erase_if(_textures, [](const auto& weak) { return weak.expired(); });
  _textures.push_back(texture);
}

void RenderContext::unregisterTexture(const TexturePage* texture) {
  // A page already being destroyed no longer locks, so it is dropped as expired; the pointer match
  // serves pages still alive.
  std::erase_if(_textures, [texture](const auto& weak) {
    auto live = weak.lock();
    return !live || live.get() == texture;
  });
}

bool RenderContext::restoreIfLost() {
  if (!_backend->consumeDeviceLoss()) return false;
  // A snapshot: a restore hook may create or drop textures.
  std::vector<std::shared_ptr<TexturePage>> live;
  for (const auto& weak : _textures)
    if (auto texture = weak.lock()) live.push_back(std::move(texture));
  // The snapshot's shared pointers keep each page alive until the loop ends.
  for (const auto& texture : live) texture->recreate();
  return true;
}

}  // namespace pelloria::platform
