#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/NullRenderBackend.h"
#include "platform/display/RenderContext.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/TexturePage.h"

namespace pelloria::platform::test {

// Straight-alpha RGBA pixels filled by a function of the pixel position.
template <typename Fn>
std::vector<std::uint8_t> makePixels(int width, int height, Fn colorAt) {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t argb = colorAt(x, y);
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                               static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)});
    }
  return rgba;
}

constexpr std::uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, WHITE = 0xFFFFFFFF;

// A 32 x 16 atlas image. "quads" (0,0 16x16): four 8 x 8 quadrants, red top-left, green
// top-right, blue bottom-left, white bottom-right. "turned" (16,0 8x16): the 16 x 8 picture
// "red left half, green right half" stored a quarter turned clockwise. "trimmed" (24,0 8x8):
// white, cut from a 12 x 10 frame at offset (2, 1).
inline std::uint32_t atlasColorAt(int x, int y) {
  if (x < 16) return (y < 8 ? (x < 8 ? RED : GREEN) : (x < 8 ? BLUE : WHITE));
  if (x < 24) return y < 8 ? RED : GREEN;  // turned: the picture's left half is on top
  return y < 8 ? WHITE : 0;
}

inline const char* ATLAS_XML = R"(<?xml version="1.0" encoding="UTF-8"?>
<TextureAtlas imagePath="test.png">
  <SubTexture name="quads" x="0" y="0" width="16" height="16"/>
  <SubTexture name="turned" x="16" y="0" width="8" height="16" rotated="true"/>
  <SubTexture name="trimmed" x="24" y="0" width="8" height="8" frameX="-2" frameY="-1" frameWidth="12" frameHeight="10"/>
  <SubTexture name="frame_10" x="0" y="0" width="1" height="1"/>
  <SubTexture name="frame_2" x="0" y="0" width="1" height="1"/>
  <SubTexture name="Frame_3" x="0" y="0" width="1" height="1"/>
</TextureAtlas>)";

inline std::shared_ptr<TextureAtlas> makeAtlas(const std::shared_ptr<RenderContext>& context) {
  auto texture = TexturePage::fromPixels(context, 32, 16, makePixels(32, 16, atlasColorAt));
  return TextureAtlas::fromXml(texture, ATLAS_XML);
}

inline std::shared_ptr<RenderContext> makeNullContext() {
  return std::make_shared<RenderContext>(std::make_unique<NullRenderBackend>());
}

}  // namespace pelloria::platform::test
