#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/display/SdlRenderBackend.h"
#include "platform/runtime/HeadlessRuntime.h"

namespace pelloria::e2e {

// A headless runtime whose frames draw into a software surface, so the whole game is painted
// as in a window.
class PaintingRuntime : public platform::HeadlessRuntime {
 public:
  explicit PaintingRuntime(std::string applicationDirectory = PELLORIA_BINARY_DIR)
      : HeadlessRuntime(Options{.stage = {480, 762}, .applicationDirectory = std::move(applicationDirectory)}),
        _surface(SDL_CreateRGBSurfaceWithFormat(0, 480, 762, 32, SDL_PIXELFORMAT_RGBA32)),
        _renderer(SDL_CreateSoftwareRenderer(_surface)) {}
  ~PaintingRuntime() override {
    SDL_DestroyRenderer(_renderer);
    SDL_FreeSurface(_surface);
  }
  SDL_Renderer* renderer() const override { return _renderer; }
  // The surface's pixel at (x, y) as 0xRRGGBB.
  std::uint32_t pixel(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(_surface->pixels) + y * _surface->pitch + x * 4;
    return (row[0] << 16) | (row[1] << 8) | row[2];
  }
  // Under the build folder.
  bool save(const std::string& name) const {
    platform::SdlRenderBackend screenshot(_renderer);
    return screenshot.saveScreenshot(std::string(PELLORIA_BINARY_DIR) + "/" + name);
  }

 private:
  SDL_Surface* _surface;
  SDL_Renderer* _renderer;
};

}  // namespace pelloria::e2e
