/*
 * Draws the start-up bar from decoded pictures and shows progress by widening a mask over the
 * fill. The constructor lays everything out once from the stage size. After that progress() moves
 * only the mask's width, each call replacing the tween before it, and destroy() takes the display
 * links apart.
 */
#include "core/app/preloader/ApplicationPreloaderView.h"

#include <cmath>
#include <cstdint>
#include <span>

#include "PreloaderPictures.h"
#include "platform/display/NativePicture.h"
#include "platform/display/NativeRect.h"
#include "platform/files/ImageDecoder.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {

namespace {

// The pictures are compiled in: nothing has been loaded when the view shows.
std::shared_ptr<platform::NativePicture> picture(std::span<const unsigned char> png) {
  // A picture that does not decode becomes one transparent pixel, so the layout below still has a
  // width and height to work with.
  auto decoded = platform::ImageDecoder::decode(std::span<const std::uint8_t>(png.data(), png.size()));
  if (!decoded.ok()) decoded = platform::DecodedImage{1, 1, {0, 0, 0, 0}, {}};
  return platform::NativePicture::create(decoded.width, decoded.height, std::move(decoded.rgba));
}

}  // namespace

std::shared_ptr<ApplicationPreloaderView> ApplicationPreloaderView::create(int stageWidth, int stageHeight) {
  return std::shared_ptr<ApplicationPreloaderView>(new ApplicationPreloaderView(stageWidth, stageHeight));
}

ApplicationPreloaderView::ApplicationPreloaderView(int stageWidth, int stageHeight)
    : _barBackground(picture(preloader::backgroundPng())),
      _barFillBack(picture(preloader::barBackPng())),
      _barFill(picture(preloader::barFillPng())) {
  _barBackground->setSmoothing(true);
  _barBackground->setWidth(static_cast<float>(stageWidth));
  _barBackground->setHeight(static_cast<float>(stageHeight));
  const float centreX = 0.5f * static_cast<float>(stageWidth), centreY = BAR_CENTRE_Y * static_cast<float>(stageHeight);
  // Rounded down to whole units: on a stage 1001 wide, a picture 300 wide gets 500.5 - 150 =
  // 350.5, so x is 350.
  _barFillBack->setX(std::floor(centreX - _barFillBack->width() / 2));
  _barFillBack->setY(std::floor(centreY - _barFillBack->height() / 2));
  _barFill->setX(std::floor(centreX - _barFill->width() / 2));
  _barFill->setY(std::floor(centreY - _barFill->height() / 2));
  _barMask = platform::NativeRect::create(1, _barFill->height(), 0x000000);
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
  // Without this, an earlier tween could go on writing the same width.
  tweens.killTweensOf(_barMask.get());
  const double fillWidth = _barFill->width();
  // Only exactly 1 leads to COMPLETE, and it ignores `duration`; 0.999 is eased like any other
  // value.
  if (value == 1) {
    // A weak reference, so the tween does not keep the view alive; if the view is gone, nothing is
    // dispatched.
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
