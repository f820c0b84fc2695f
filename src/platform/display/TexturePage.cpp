/*
 * Creates GPU textures and keeps them refillable after the device is lost. The factories all go
 * through make, which checks the request, obtains a backend handle and registers the texture with
 * its context. A restore hook, set in make and replaced by the factories that know their contents,
 * is what recreate runs to fill the new GPU texture. Pixels, decoded ATF images and solid colours
 * are all written through uploadPixels. The context is held weakly, so it may go first, and a
 * handle of NO_TEXTURE marks a texture that is released or could not be re-created.
 */
#include "platform/display/TexturePage.h"

#include <algorithm>
#include <string>

#include "platform/display/AtfCodec.h"
#include "platform/display/IRenderBackend.h"
#include "platform/display/RenderContext.h"
#include "platform/events/PlatformLog.h"

namespace pelloria::platform {

namespace {

constexpr int MAX_SIDE = static_cast<int>(AtfCodec::MAX_SIDE);

}  // namespace

std::shared_ptr<TexturePage> TexturePage::create(const std::shared_ptr<RenderContext>& context,
                                                         int pixelWidth, int pixelHeight, float scale,
                                                         bool renderTarget) {
  return make(context, pixelWidth, pixelHeight, scale, renderTarget, true);
}

std::shared_ptr<TexturePage> TexturePage::createToFill(const std::shared_ptr<RenderContext>& context,
                                                       int pixelWidth, int pixelHeight, float scale) {
  return make(context, pixelWidth, pixelHeight, scale, false, false);
}

// Returns null, with a logged reason, at the first check that fails. A texture that comes back
// from here has a handle, is registered with the context and carries a hook that clears it to
// transparent, so a factory with real contents must set its own hook afterwards.
std::shared_ptr<TexturePage> TexturePage::make(const std::shared_ptr<RenderContext>& context, int pixelWidth,
                                               int pixelHeight, float scale, bool renderTarget, bool cleared) {
  if (!context) {
    PlatformLog::report("texture not created: no GPU context");
    return nullptr;
  }
  // Written as !(scale > 0) so that a NaN scale is refused along with zero and negative ones;
  // width() and height() divide by it.
  if (pixelWidth <= 0 || pixelHeight <= 0 || pixelWidth > MAX_SIDE || pixelHeight > MAX_SIDE || !(scale > 0)) {
    PlatformLog::report("texture not created: bad size " + std::to_string(pixelWidth) + "x" +
                        std::to_string(pixelHeight));
    return nullptr;
  }
  const auto handle = context->backend().createTexture(pixelWidth, pixelHeight, renderTarget, cleared);
  if (handle == IRenderBackend::NO_TEXTURE) {
    PlatformLog::report("texture not created: the GPU refused it");
    return nullptr;
  }
  // The constructor is private, so std::make_shared could not call it.
  std::shared_ptr<TexturePage> texture(
      new TexturePage(context, handle, pixelWidth, pixelHeight, scale, renderTarget));
  texture->setRestoreHook([](TexturePage& self) { self.clear(); });
  context->registerTexture(texture);
  return texture;
}

std::shared_ptr<TexturePage> TexturePage::fromPixels(const std::shared_ptr<RenderContext>& context,
                                                             int pixelWidth, int pixelHeight,
                                                             std::vector<std::uint8_t> rgba, float scale) {
  auto texture = createToFill(context, pixelWidth, pixelHeight, scale);
  // When the upload fails, the local pointer is the owner going out of scope, and the destructor
  // frees the handle and unregisters the texture.
  if (!texture || !texture->uploadPixels(rgba)) return nullptr;
  // The bytes are moved only after the upload has read them. The hook holds them through a shared
  // pointer, so copying the hook does not copy the pixels. It gets the texture as an argument,
  // since capturing a shared pointer to it would make the texture keep itself alive.
  auto pixels = std::make_shared<std::vector<std::uint8_t>>(std::move(rgba));
  texture->setRestoreHook([pixels](TexturePage& self) { self.uploadPixels(*pixels); });
  return texture;
}

std::shared_ptr<TexturePage> TexturePage::fromAtf(const std::shared_ptr<RenderContext>& context,
                                                          std::vector<std::uint8_t> atfBytes, float scale) {
  AtfCodec::Header header;
  std::string error;
  // Only the header is read here, to learn the size to allocate; uploadAtf does the full decode.
  // The hook keeps the encoded bytes, not the pixels, and so decodes them again at each restore.
  if (!AtfCodec::readHeader(atfBytes, header, &error)) {
    PlatformLog::report("texture not created: " + error);
    return nullptr;
  }
  auto texture = createToFill(context, static_cast<int>(header.width), static_cast<int>(header.height), scale);
  if (!texture || !texture->uploadAtf(atfBytes)) return nullptr;
  auto bytes = std::make_shared<std::vector<std::uint8_t>>(std::move(atfBytes));
  texture->setRestoreHook([bytes](TexturePage& self) { self.uploadAtf(*bytes); });
  return texture;
}

std::shared_ptr<TexturePage> TexturePage::fromColor(const std::shared_ptr<RenderContext>& context,
                                                            int pixelWidth, int pixelHeight, std::uint32_t argb,
                                                            float scale) {
  auto texture = create(context, pixelWidth, pixelHeight, scale);
  if (!texture) return nullptr;
  // The top byte becomes a fraction that clear turns back into a byte: 0x80FF0000 gives 128 / 255,
  // about 0.502, which clear rounds to 128 again, with red 255 and green and blue 0.
  const float alpha = static_cast<float>(argb >> 24) / 255.0f;
  texture->clear(argb & 0xFFFFFF, alpha);
  texture->setRestoreHook([argb, alpha](TexturePage& self) { self.clear(argb & 0xFFFFFF, alpha); });
  return texture;
}

TexturePage::TexturePage(const std::shared_ptr<RenderContext>& context, std::uint32_t handle,
                                 int pixelWidth, int pixelHeight, float scale, bool renderTarget)
    : _context(context),
      _handle(handle),
      _pixelWidth(pixelWidth),
      _pixelHeight(pixelHeight),
      _scale(scale),
      _renderTarget(renderTarget) {}

TexturePage::~TexturePage() {
  if (auto context = _context.lock()) {
    // A released texture has no handle left to destroy, but it is still registered and must be
    // taken off the context's list.
    if (_handle != IRenderBackend::NO_TEXTURE) context->backend().destroyTexture(_handle);
    context->unregisterTexture(this);
  }
}

bool TexturePage::uploadPixels(std::span<const std::uint8_t> rgba) {
  auto context = _context.lock();
  // Four bytes a pixel, with no row padding: a 16x8 texture takes exactly 512 bytes. The product
  // is formed in size_t, so it is not limited to the range of int.
  const auto expected = static_cast<size_t>(_pixelWidth) * static_cast<size_t>(_pixelHeight) * 4;
  if (!context || _handle == IRenderBackend::NO_TEXTURE || rgba.size() != expected) {
    PlatformLog::report("texture upload refused: " + std::to_string(rgba.size()) + " bytes for " +
                        std::to_string(_pixelWidth) + "x" + std::to_string(_pixelHeight));
    return false;
  }
  context->noteTextureChange();
  return context->backend().uploadPixels(_handle, rgba);
}

bool TexturePage::uploadAtf(std::span<const std::uint8_t> atfBytes) {
  AtfCodec::Image image;
  std::string error;
  if (!AtfCodec::decode(atfBytes, image, &error)) {
    PlatformLog::report("texture upload refused: " + error);
    return false;
  }
  // The GPU texture keeps the size it was created with, so an image of another size is refused
  // even if its byte count would match, as 8x32 would for 16x16.
  if (static_cast<int>(image.width) != _pixelWidth || static_cast<int>(image.height) != _pixelHeight) {
    PlatformLog::report("texture upload refused: .atf size does not match the texture");
    return false;
  }
  return uploadPixels(image.rgba);
}

bool TexturePage::clear(std::uint32_t rgb, float alpha) {
  // Clamped before scaling so the result fits a byte, and 0.5 is added because the cast truncates:
  // 0.5 becomes 127.5 + 0.5 = 128.
  const auto a = static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
  const std::uint8_t pixel[4] = {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                 static_cast<std::uint8_t>(rgb), a};
  std::vector<std::uint8_t> rgba(static_cast<size_t>(_pixelWidth) * static_cast<size_t>(_pixelHeight) * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = pixel[i % 4];
  return uploadPixels(rgba);
}

// May be called again without effect. Dropping the hook also lets go of the source data it kept,
// and the cleared handle makes recreate skip this texture, so a released one does not come back.
void TexturePage::release() {
  if (auto context = _context.lock(); context && _handle != IRenderBackend::NO_TEXTURE) {
    context->backend().destroyTexture(_handle);
    context->noteTextureChange();
  }
  _handle = IRenderBackend::NO_TEXTURE;
  _restoreHook = nullptr;
}

bool TexturePage::isReleased() const { return _handle == IRenderBackend::NO_TEXTURE || _context.expired(); }

std::uint32_t TexturePage::handle() const { return _context.expired() ? IRenderBackend::NO_TEXTURE : _handle; }

void TexturePage::recreate() {
  auto context = _context.lock();
  if (!context || _handle == IRenderBackend::NO_TEXTURE) return;
  context->backend().destroyTexture(_handle);
  // The handle changes here, so callers must ask handle() again and not keep an old value. The new
  // texture is requested cleared even if the first was not, so it has defined contents should the
  // hook's upload fail.
  _handle = context->backend().createTexture(_pixelWidth, _pixelHeight, _renderTarget, true);
  if (_handle == IRenderBackend::NO_TEXTURE) {
    PlatformLog::report("texture lost with the device and not re-created");
    return;
  }
  if (_restoreHook) _restoreHook(*this);
}

}  // namespace pelloria::platform
