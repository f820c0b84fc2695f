#include "core/app/preloader/ApplicationPreloaderView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/display/NativePicture.h"
#include "platform/display/NativeRect.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {

namespace {

struct Rgb {
  double r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// A picture drawn here rather than read from a file: nothing is loaded yet when it shows.
// `shade(x, y)` gives each pixel's colour and alpha (0..1).
template <class Shade>
std::shared_ptr<platform::NativePicture> drawn(int width, int height, Shade shade) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      double alpha = 1;
      const Rgb colour = shade(x, y, alpha);
      auto* pixel = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      pixel[0] = static_cast<std::uint8_t>(std::clamp(colour.r, 0.0, 1.0) * 255);
      pixel[1] = static_cast<std::uint8_t>(std::clamp(colour.g, 0.0, 1.0) * 255);
      pixel[2] = static_cast<std::uint8_t>(std::clamp(colour.b, 0.0, 1.0) * 255);
      pixel[3] = static_cast<std::uint8_t>(std::clamp(alpha, 0.0, 1.0) * 255);
    }
  return platform::NativePicture::create(width, height, std::move(rgba));
}

// Coverage of a rounded rectangle at a pixel, for soft edges.
double roundedCoverage(int x, int y, int width, int height, double radius) {
  const double cx = std::clamp(x + 0.5, radius, width - radius), cy = std::clamp(y + 0.5, radius, height - radius);
  const double distance = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
  return std::clamp(radius - distance + 0.5, 0.0, 1.0);
}

std::shared_ptr<platform::NativePicture> drawBackground() {
  // A small dusk gradient with a soft glow; stretched to the stage it stays smooth.
  return drawn(64, 100, [](int x, int y, double&) {
    const double t = y / 99.0, glow = std::exp(-std::pow((x - 31.5) / 28.0, 2) - std::pow((y - 70) / 22.0, 2));
    return mix(mix({0.16, 0.11, 0.27}, {0.42, 0.21, 0.38}, t), {0.98, 0.72, 0.45}, 0.35 * glow);
  });
}

std::shared_ptr<platform::NativePicture> drawBarBack() {
  const int w = ApplicationPreloaderView::BAR_BACK_WIDTH, h = ApplicationPreloaderView::BAR_BACK_HEIGHT;
  return drawn(w, h, [w, h](int x, int y, double& alpha) {
    alpha = roundedCoverage(x, y, w, h, h / 2.0);
    const double inner = roundedCoverage(x - 3, y - 3, w - 6, h - 6, (h - 6) / 2.0);
    return mix({0.95, 0.88, 0.80}, {0.18, 0.12, 0.24}, inner);
  });
}

std::shared_ptr<platform::NativePicture> drawBarFill() {
  const int w = ApplicationPreloaderView::BAR_FILL_WIDTH, h = ApplicationPreloaderView::BAR_FILL_HEIGHT;
  return drawn(w, h, [w, h](int x, int y, double& alpha) {
    alpha = roundedCoverage(x, y, w, h, h / 2.0);
    const Rgb base = mix({1.0, 0.55, 0.25}, {1.0, 0.80, 0.30}, static_cast<double>(x) / w);
    return mix(base, {1, 1, 1}, y < h / 3 ? 0.35 : 0.0);
  });
}

}  // namespace

std::shared_ptr<ApplicationPreloaderView> ApplicationPreloaderView::create(int stageWidth, int stageHeight) {
  return std::shared_ptr<ApplicationPreloaderView>(new ApplicationPreloaderView(stageWidth, stageHeight));
}

ApplicationPreloaderView::ApplicationPreloaderView(int stageWidth, int stageHeight)
    : _barBackground(drawBackground()), _barFillBack(drawBarBack()), _barFill(drawBarFill()) {
  _barBackground->setSmoothing(true);
  _barBackground->setWidth(static_cast<float>(stageWidth));
  _barBackground->setHeight(static_cast<float>(stageHeight));
  const float centreX = 0.5f * static_cast<float>(stageWidth), centreY = BAR_CENTRE_Y * static_cast<float>(stageHeight);
  _barFillBack->setX(std::floor(centreX - BAR_BACK_WIDTH / 2.0f));
  _barFillBack->setY(std::floor(centreY - BAR_BACK_HEIGHT / 2.0f));
  _barFill->setX(std::floor(centreX - BAR_FILL_WIDTH / 2.0f));
  _barFill->setY(std::floor(centreY - BAR_FILL_HEIGHT / 2.0f));
  _barMask = platform::NativeRect::create(1, BAR_FILL_HEIGHT, 0x000000);
  _barMask->setX(_barFill->x());
  _barMask->setY(_barFill->y());
  // A mask only clips; it is not drawn.
  _barMask->setVisible(false);
  addChild(_barBackground);
  addChild(_barFillBack);
  addChild(_barFill);
  addChild(_barMask);
  _barFill->setMask(_barMask);
}

void ApplicationPreloaderView::progress(double value, double duration) {
  auto& tweens = platform::TweenEngine::shared();
  tweens.killTweensOf(_barMask.get());
  const double fillWidth = _barFill->width();
  if (value == 1) {
    std::weak_ptr<EventDispatcher> weak = weak_from_this();
    tweens.to(_barMask, FINAL_DURATION,
              {.properties = {{"width", fillWidth}}, .ease = platform::Easing::quadOut, .onComplete = [weak] {
                 if (const auto self = weak.lock()) self->dispatchEventWith(platform::Event::COMPLETE);
               }});
    return;
  }
  tweens.to(_barMask, duration, {.properties = {{"width", value * fillWidth}}, .ease = platform::Easing::quadOut});
}

void ApplicationPreloaderView::destroy() {
  _barFill->setMask(nullptr);
  removeChildren();
}

}  // namespace pelloria
