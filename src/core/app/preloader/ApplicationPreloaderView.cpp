#include "core/app/preloader/ApplicationPreloaderView.h"

#include "platform/display/NativeRect.h"

namespace pelloria {

namespace {

constexpr std::uint32_t BACKGROUND_COLOR = 0x2B1F3A;
constexpr std::uint32_t BAR_BACK_COLOR = 0x56466B;

}  // namespace

std::shared_ptr<ApplicationPreloaderView> ApplicationPreloaderView::create(int stageWidth, int stageHeight) {
  return std::shared_ptr<ApplicationPreloaderView>(new ApplicationPreloaderView(stageWidth, stageHeight));
}

ApplicationPreloaderView::ApplicationPreloaderView(int stageWidth, int stageHeight)
    : _barBackground(platform::NativeRect::create(static_cast<float>(stageWidth), static_cast<float>(stageHeight),
                                                  BACKGROUND_COLOR)),
      _barFillBack(platform::NativeRect::create(BAR_WIDTH, BAR_HEIGHT, BAR_BACK_COLOR)) {
  _barFillBack->setX(0.5f * static_cast<float>(stageWidth) - BAR_WIDTH / 2);
  _barFillBack->setY(BAR_CENTRE_Y * static_cast<float>(stageHeight) - BAR_HEIGHT / 2);
  addChild(_barBackground);
  addChild(_barFillBack);
}

void ApplicationPreloaderView::destroy() { removeChildren(); }

}  // namespace pelloria
