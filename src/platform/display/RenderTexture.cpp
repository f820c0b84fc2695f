/*
 * Lets display objects be drawn into a texture page. draw() points a temporary Painter at the
 * page's handle, renders, flushes and goes back to target 0. Clearing, sizes and root() are
 * forwarded to the page.
 */
#include "platform/display/RenderTexture.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/Painter.h"
#include "platform/display/RenderContext.h"
#include "platform/display/TexturePage.h"

namespace pelloria::platform {

std::shared_ptr<RenderTexture> RenderTexture::create(const std::shared_ptr<RenderContext>& context, int pixelWidth,
                                                     int pixelHeight, float scale) {
  auto base = TexturePage::create(context, pixelWidth, pixelHeight, scale, true);
  if (!base) return nullptr;
  return std::shared_ptr<RenderTexture>(new RenderTexture(std::move(base)));
}

RenderTexture::RenderTexture(std::shared_ptr<TexturePage> base) : _base(std::move(base)) {}

void RenderTexture::draw(DisplayObject& object, const Matrix* transform, float alpha) {
  auto context = _base->context();
  if (!context || _base->isReleased()) return;
  Painter painter(context);
  painter.setRenderTarget(_base->handle());
  // Drawn in the texture's pixels: points times the texture's scale.
  const float s = _base->scale();
  const Matrix toPixels{s, 0, 0, s, 0, 0};
  const Matrix local = transform ? *transform : object.transformationMatrix();
  // The local transform comes first, then the scale: at scale 2, a point moved to x = 10 lands on
  // pixel 20.
  const Matrix world = local.then(toPixels);
  painter.render(object, &world, alpha);
  // Flushed while the texture is still the target; queued quads would otherwise land elsewhere.
  painter.flush();
  painter.setRenderTarget(0);
  // Images showing this texture have not changed themselves, so the context must learn that a
  // redraw is due.
  context->noteTextureChange();
}

void RenderTexture::clear(std::uint32_t rgb, float alpha) { _base->clear(rgb, alpha); }

float RenderTexture::width() const { return _base->width(); }
float RenderTexture::height() const { return _base->height(); }
float RenderTexture::scale() const { return _base->scale(); }
TexturePage* RenderTexture::root() { return _base->root(); }

}  // namespace pelloria::platform
