// Any text as an atlas description over a 64 x 32 texture: reading it must never crash, and
// every region it accepts lies inside the texture and can be looked up by name. Inputs starting
// with an odd byte are read as regions (seven bytes each: name, x, y, width, height, frame,
// rotated), so the fuzzer reaches the checks without having to write valid XML first.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/display/NullRenderBackend.h"
#include "platform/display/RenderContext.h"
#include "platform/display/SubTexture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/TexturePage.h"

namespace {

// Small signed values around the texture's edges, and a few texts numbers can be written as.
std::string number(std::uint8_t byte) {
  static const char* odd[] = {"nan", "-0", "1e9", "", "2.5", "-inf", "0x10", "64.0001"};
  if (byte >= 248) return odd[byte - 248];
  return std::to_string(static_cast<int>(byte) - 40);
}

std::string regions(std::string_view bytes) {
  std::string xml = "<TextureAtlas>";
  for (std::size_t i = 0; i + 7 <= bytes.size(); i += 7) {
    const auto b = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[i + k]); };
    xml += "<SubTexture name=\"r" + std::to_string(b(0) % 8) + "\" x=\"" + number(b(1)) + "\" y=\"" + number(b(2)) +
           "\" width=\"" + number(b(3)) + "\" height=\"" + number(b(4)) + "\"";
    if (b(5) & 1) xml += " frameX=\"" + number(b(5)) + "\" frameY=\"-1\" frameWidth=\"70\" frameHeight=\"" + number(b(6)) + "\"";
    if (b(6) & 1) xml += " rotated=\"true\"";
    xml += "/>";
  }
  return xml + "</TextureAtlas>";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pelloria::platform;
  static const auto context = std::make_shared<RenderContext>(std::make_unique<NullRenderBackend>());
  static const auto texture = TexturePage::create(context, 64, 32);
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto atlas = TextureAtlas::fromXml(texture, (data[0] & 1) ? regions(input) : std::string(input));
  if (!atlas) return 0;
  for (const auto& name : atlas->getNames()) {
    const auto region = std::dynamic_pointer_cast<SubTexture>(atlas->getTexture(name));
    if (!region) std::abort();
    const auto& box = region->region();
    if (!(box.x >= 0 && box.y >= 0 && box.right() <= 64.01f && box.bottom() <= 32.01f)) std::abort();
  }
  return 0;
}
