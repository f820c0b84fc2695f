/*
 * Implements the render backend on an SDL_Renderer, keeping textures in a map from handle to
 * SDL_Texture. Drawing acts on the current render target, so createTexture() and uploadPixels(),
 * which may borrow it, put the previous one back. drawTriangles() sends vertices straight to SDL
 * on an accelerated renderer, while a software one gets them through fanQuads() and
 * clipToTarget(), which pass data on in _unshared and _clipped. An SDL event watch raises _lost on
 * a reset, and consumeDeviceLoss() reports that once.
 */
#include "platform/display/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/display/Rectangle.h"
#include "platform/display/TriangleClipper.h"

namespace pelloria::platform {

// drawTriangles() hands Vertex arrays to SDL by reinterpret_cast, so a change to Vertex that
// breaks the shared layout must stop the build here.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

SDL_BlendMode toSdl(BlendMode blend) {
  switch (blend) {
    case BlendMode::Add: return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
    case BlendMode::None: return SDL_BLENDMODE_NONE;
    default: return SDL_BLENDMODE_BLEND;
  }
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* windowRenderer) : SdlRenderBackend(windowRenderer, nullptr) {}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface)
    : _renderer(renderer), _surface(surface) {
  SDL_RendererInfo info{};
  // A window's renderer can be a software one too, so the flag is read from SDL, not from the
  // presence of a surface. A failed query counts as not software.
  _softwareRenderer = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_AddEventWatch(&SdlRenderBackend::watchResets, this);
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createSoftware(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  // The renderer draws into the surface but does not own it, so both are kept, and the surface is
  // freed here if no renderer comes.
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, surface));
}

SdlRenderBackend::~SdlRenderBackend() {
  // The watch goes first, since a later event would call back with a dead pointer. Textures go
  // before their renderer, and a window's renderer is left to its owner.
  SDL_DelEventWatch(&SdlRenderBackend::watchResets, this);
  destroyAll();
  if (_surface) {
    SDL_DestroyRenderer(_renderer);
    SDL_FreeSurface(_surface);
  }
}

// SDL may call a watch from another thread, so this only sets the atomic flag. SDL ignores a
// watch's return value.
int SdlRenderBackend::watchResets(void* self, SDL_Event* event) {
  if (event->type == SDL_RENDER_DEVICE_RESET || event->type == SDL_RENDER_TARGETS_RESET)
    static_cast<SdlRenderBackend*>(self)->_lost = true;
  return 0;
}

SDL_Texture* SdlRenderBackend::find(TextureHandle texture) const {
  const auto found = _textures.find(texture);
  return found == _textures.end() ? nullptr : found->second;
}

void SdlRenderBackend::destroyAll() {
  for (auto& [handle, texture] : _textures) SDL_DestroyTexture(texture);
  _textures.clear();
  if (_white) SDL_DestroyTexture(_white);
  _white = nullptr;
}

SDL_Texture* SdlRenderBackend::whiteTexel() {
  if (_white) return _white;
  // Made on first use and kept. White multiplied by a vertex colour gives that colour back. If
  // creation fails, null is returned and the next call tries again.
  _white = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  if (_white) SDL_UpdateTexture(_white, nullptr, white, 4);
  return _white;
}

IRenderBackend::TextureHandle SdlRenderBackend::createTexture(int width, int height, bool renderTarget, bool cleared) {
  SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32,
                                           renderTarget ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC,
                                           width, height);
  if (!texture) return NO_TEXTURE;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Numbers count up and are not reused after destroyTexture(), so a stale handle finds nothing
  // instead of a newer texture.
  const TextureHandle handle = _nextHandle++;
  _textures[handle] = texture;
  // GPUs hand out undefined memory; the contract is a transparent texture.
  if (renderTarget) {
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, texture);
    clear(0, 0);
    SDL_SetRenderTarget(_renderer, previous);
  } else if (cleared) {
    uploadPixels(handle, std::vector<std::uint8_t>(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0));
  }
  return handle;
}

void SdlRenderBackend::destroyTexture(TextureHandle texture) {
  if (SDL_Texture* found = find(texture)) {
    SDL_DestroyTexture(found);
    _textures.erase(texture);
  }
}

bool SdlRenderBackend::uploadPixels(TextureHandle texture, std::span<const std::uint8_t> rgba) {
  SDL_Texture* found = find(texture);
  int width = 0, height = 0;
  if (!found || SDL_QueryTexture(found, nullptr, nullptr, &width, &height) != 0) return false;
  // SDL_UpdateTexture() takes no length and reads height rows of width * 4 bytes, so the size must
  // match exactly: 2 x 2 needs 16 bytes.
  if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return false;
  if (SDL_UpdateTexture(found, nullptr, rgba.data(), width * 4) == 0) return true;
  // Render targets take no direct upload: draw the pixels in through a staging texture.
  SDL_Texture* staging = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!staging) return false;
  SDL_UpdateTexture(staging, nullptr, rgba.data(), width * 4);
  // Without blending the copy overwrites, alpha included; blending would mix the new pixels with
  // the old.
  SDL_SetTextureBlendMode(staging, SDL_BLENDMODE_NONE);
  SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
  SDL_SetRenderTarget(_renderer, found);
  const bool copied = SDL_RenderCopy(_renderer, staging, nullptr, nullptr) == 0;
  SDL_SetRenderTarget(_renderer, previous);
  SDL_DestroyTexture(staging);
  return copied;
}

void SdlRenderBackend::clear(std::uint32_t rgb, float alpha) {
  // Needed for the fill below: with blending on, a fill of alpha 0 would leave the old pixels.
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  // The casts keep the low byte: 0x336699 gives 0x33, 0x66 and 0x99. Adding 0.5 rounds alpha, so
  // 0.5 becomes 128.
  SDL_SetRenderDrawColor(_renderer, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                         static_cast<Uint8>(rgb), static_cast<Uint8>(alpha * 255.0f + 0.5f));
  // A clear would ignore the clip box; a fill keeps to it.
  if (SDL_RenderIsClipEnabled(_renderer))
    SDL_RenderFillRect(_renderer, nullptr);
  else
    SDL_RenderClear(_renderer);
}

void SdlRenderBackend::drawTriangles(TextureHandle texture, BlendMode blend, bool smoothing,
                                     std::span<const Vertex> vertices, std::span<const int> indices) {
  // Colour fills sample a white texel: renderers honour blend modes for textures only.
  SDL_Texture* found = texture == NO_TEXTURE ? whiteTexel() : find(texture);
  if (!found) return;
  // SDL stores both modes on the texture, and copyTexture() changes them, so they are set for
  // every draw.
  SDL_SetTextureBlendMode(found, toSdl(blend));
  SDL_SetTextureScaleMode(found, smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  if (_softwareRenderer) {
    // SDL's software rasterizer mishandles texture mapping on axis-aligned right triangles
    // whose texture runs crosswise (a sprite turned exactly 90 degrees): fan each quad around
    // its centre instead, so no such triangle reaches it.
    fanQuads(vertices);
    clipToTarget(found);
    // _clipped is a plain triangle list, so no indices are passed; the caller's indices go unused
    // on this path, which reads the vertices as consecutive quads.
    SDL_RenderGeometry(_renderer, found, reinterpret_cast<const SDL_Vertex*>(_clipped.data()),
                       static_cast<int>(_clipped.size()), nullptr, 0);
  } else {
    SDL_RenderGeometry(_renderer, found, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                       static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
  }
}

void SdlRenderBackend::fanQuads(std::span<const Vertex> quads) {
  _unshared.clear();
  for (size_t q = 0; q + 3 < quads.size(); q += 4) {
    const Vertex* corner = &quads[q];
    Vertex centre = corner[0];
    centre.x = (corner[0].x + corner[1].x + corner[2].x + corner[3].x) / 4;
    centre.y = (corner[0].y + corner[1].y + corner[2].y + corner[3].y) / 4;
    centre.u = (corner[0].u + corner[1].u + corner[2].u + corner[3].u) / 4;
    centre.v = (corner[0].v + corner[1].v + corner[2].v + corner[3].v) / 4;
    // Corners come as TL, TR, BL, BR, so these pairs walk the edges top, right, bottom, left. Each
    // makes a triangle with the centre, turning 4 vertices into 12.
    for (const auto& [a, b] : {std::pair{0, 1}, {1, 3}, {3, 2}, {2, 0}})
      _unshared.insert(_unshared.end(), {corner[a], corner[b], centre});
  }
}

void SdlRenderBackend::clipToTarget(SDL_Texture* texture) {
  // Cut pieces are cut this far outside the target, where their seams cannot show.
  constexpr float MARGIN = 64;
  int width = 0, height = 0;
  if (SDL_Texture* target = SDL_GetRenderTarget(_renderer))
    SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
  else
    SDL_GetRendererOutputSize(_renderer, &width, &height);
  // A target 800 wide gives a box from -64 to 864, hence the doubled margin in the size.
  const Rectangle box{-MARGIN, -MARGIN, static_cast<float>(width) + 2 * MARGIN, static_cast<float>(height) + 2 * MARGIN};
  int textureWidth = 0, textureHeight = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
  _clipped.clear();
  for (std::size_t i = 0; i + 2 < _unshared.size(); i += 3)
    TriangleClipper::clip(_unshared[i], _unshared[i + 1], _unshared[i + 2], box, std::max(textureWidth, textureHeight),
                          _clipped);
}

void SdlRenderBackend::setRenderTarget(TextureHandle target) {
  // NO_TEXTURE selects the renderer's own output: the window, or the software surface.
  SDL_SetRenderTarget(_renderer, target == NO_TEXTURE ? nullptr : find(target));
}

void SdlRenderBackend::setClipRect(const Rectangle* clip) {
  if (!clip) {
    // Null turns clipping off, which also puts clear() back on its SDL_RenderClear() path.
    SDL_RenderSetClipRect(_renderer, nullptr);
    return;
  }
  const SDL_Rect rect{static_cast<int>(clip->x), static_cast<int>(clip->y), static_cast<int>(clip->width),
                      static_cast<int>(clip->height)};
  SDL_RenderSetClipRect(_renderer, &rect);
}

void SdlRenderBackend::copyTexture(TextureHandle source) {
  SDL_Texture* found = find(source);
  int width = 0, height = 0;
  if (!found || SDL_QueryTexture(found, nullptr, nullptr, &width, &height) != 0) return;
  SDL_SetTextureBlendMode(found, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(found, SDL_ScaleModeNearest);
  const SDL_Rect whole{0, 0, width, height};
  SDL_RenderCopy(_renderer, found, nullptr, &whole);
}

void SdlRenderBackend::endFrame() {
  // The window's runtime presents; software targets only need the queue drawn.
  SDL_RenderFlush(_renderer);
}

std::vector<std::uint8_t> SdlRenderBackend::readPixels(int& width, int& height) {
  width = height = 0;
  if (SDL_Texture* target = SDL_GetRenderTarget(_renderer))
    SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
  else
    SDL_GetRendererOutputSize(_renderer, &width, &height);
  std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  if (pixels.empty() ||
      SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) {
    // Failure is an empty vector with both sizes 0; saveScreenshot() tests for the empty vector.
    width = height = 0;
    return {};
  }
  return pixels;
}

bool SdlRenderBackend::saveScreenshot(const std::string& path) {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels = readPixels(width, height);
  if (pixels.empty()) return false;
  // The surface borrows the pixel memory, so pixels must live until it is freed.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

bool SdlRenderBackend::consumeDeviceLoss() {
  // exchange() reads and clears in one step, so a reset arriving just after is kept for the next
  // call.
  if (!_lost.exchange(false)) return false;
  if (_white) SDL_DestroyTexture(_white);  // lost with the others
  _white = nullptr;
  return true;
}

// Raises the same flag as a real reset, so the next consumeDeviceLoss() returns true.
void SdlRenderBackend::simulateDeviceLoss() { _lost = true; }

}  // namespace pelloria::platform
