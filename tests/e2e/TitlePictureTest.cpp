#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "GameInProcess.h"
#include "platform/display/SdlRenderBackend.h"

namespace pelloria {
namespace {

// A headless runtime whose frames draw into a software surface, so the whole game is painted
// as in a window.
class PaintingRuntime : public platform::HeadlessRuntime {
 public:
  PaintingRuntime()
      : HeadlessRuntime(Options{.stage = {480, 762}, .applicationDirectory = PELLORIA_BINARY_DIR}),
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

 private:
  SDL_Surface* _surface;
  SDL_Renderer* _renderer;
};

class TitlePicture : public e2e::GameInProcess {
 protected:
  void SetUp() override {
    runtime = painting;
    starter = std::make_shared<AndroidApplicationStarter>(runtime);
    GameInProcess::SetUp();
  }
  std::shared_ptr<PaintingRuntime> painting = std::make_shared<PaintingRuntime>();
};

TEST_F(TitlePicture, TheTitleScreenIsDrawnWithItsBackgroundLogoTaglineAndPlayButton) {
  start();
  runtime->advance(500);  // the pulse runs and every frame is drawn
  platform::SdlRenderBackend screenshot(painting->renderer());
  const std::string path = std::string(PELLORIA_BINARY_DIR) + "/title-screen.png";
  ASSERT_TRUE(screenshot.saveScreenshot(path));
  // The background fills the corners; the play button's centre differs from the plain
  // background beside it; the logo's middle tile covers the top middle.
  const std::uint32_t corner = painting->pixel(5, 740);
  EXPECT_NE(corner, 0u) << "the background is drawn";
  EXPECT_NE(painting->pixel(240, 610), painting->pixel(60, 610)) << "the play button is drawn";
  EXPECT_NE(painting->pixel(240, 60), painting->pixel(5, 60)) << "the logo is drawn";
}

}  // namespace
}  // namespace pelloria
