// Any text as a bitmap-font description, followed after the first NUL by a text to lay out:
// reading it never crashes (a refusal names the file), and a font it accepts lays the text out
// in a few boxes, shrinking or not, in bounded time, every glyph placed at a finite point. The
// atlas holds pictures of face "F" for the codes 0 to 255, of widths 1 to 17.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/DebugTrace.h"
#include "core/ui/QorBitmapFont.h"
#include "platform/display/NullRenderBackend.h"
#include "platform/display/RenderContext.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/TexturePage.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

std::shared_ptr<pelloria::platform::TextureAtlas> atlas() {
  namespace platform = pelloria::platform;
  static const auto made = [] {
    static const auto context = std::make_shared<platform::RenderContext>(std::make_unique<platform::NullRenderBackend>());
    auto pictures = std::make_shared<platform::TextureAtlas>(platform::TexturePage::fromColor(context, 256, 20));
    for (int code = 0; code < 256; ++code)
      pictures->addRegion("F_" + std::to_string(code), {0, 0, float(code % 17 + 1), float(code % 5 + 8)});
    return pictures;
  }();
  return made;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pelloria::DebugTrace::setSink([](const std::string&) {});
  atlas();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto nul = input.find('\0');
  const std::string_view description = input.substr(0, nul);
  const std::string_view text = nul == std::string_view::npos ? std::string_view("Level 12\nA wrapped line") : input.substr(nul + 1);
  std::unique_ptr<pelloria::QorBitmapFont> font;
  try {
    font = std::make_unique<pelloria::QorBitmapFont>(atlas(), description, "fuzz.xml");
  } catch (const std::invalid_argument& refused) {
    require(std::string_view(refused.what()).starts_with("font \"fuzz.xml\": "));
    return 0;
  }
  require(font->size() > 0 && font->size() <= pelloria::QorBitmapFont::MAX_SIZE);
  for (const double width : {1.0, 120.0, 480.0})
    for (const double fontSize : {-1.0, -2.0, 30.0})
      for (const bool autoScale : {true, false})
        for (const auto& place : font->arrangeChars(width, 60, text, fontSize, "right", "bottom", autoScale, true))
          require(std::isfinite(place.x) && std::isfinite(place.y) && place.scale > 0);
  return 0;
}
