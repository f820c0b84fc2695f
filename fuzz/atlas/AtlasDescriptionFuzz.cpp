// Any text as an atlas description over a 64 x 32 texture: reading it must never crash, and
// every region it accepts lies inside the texture and can be looked up by name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/display/ConcreteTexture.h"
#include "platform/display/NullRenderBackend.h"
#include "platform/display/RenderContext.h"
#include "platform/display/SubTexture.h"
#include "platform/display/TextureAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pelloria::platform;
  static const auto context = std::make_shared<RenderContext>(std::make_unique<NullRenderBackend>());
  static const auto texture = ConcreteTexture::create(context, 64, 32);
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  const auto atlas = TextureAtlas::fromXml(texture, xml);
  if (!atlas) return 0;
  for (const auto& name : atlas->getNames()) {
    const auto region = std::dynamic_pointer_cast<SubTexture>(atlas->getTexture(name));
    if (!region) std::abort();
    const auto& box = region->region();
    if (box.x < 0 || box.y < 0 || box.right() > 64.01f || box.bottom() > 32.01f) std::abort();
  }
  return 0;
}
