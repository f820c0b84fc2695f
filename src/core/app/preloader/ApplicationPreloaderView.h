#pragma once

#include <memory>

#include "platform/display/NativeContainer.h"

namespace pelloria::platform {
class NativeRect;
}

namespace pelloria {

// The start-up progress view on the runtime's native display list, above the display tree: a
// full-stage background and the bar centred at 70 % of the stage height.
class ApplicationPreloaderView : public platform::NativeContainer {
 public:
  static constexpr float BAR_WIDTH = 240;
  static constexpr float BAR_HEIGHT = 16;
  static constexpr float BAR_CENTRE_Y = 0.7f;

  static std::shared_ptr<ApplicationPreloaderView> create(int stageWidth, int stageHeight);

  void destroy();

 private:
  ApplicationPreloaderView(int stageWidth, int stageHeight);

  std::shared_ptr<platform::NativeRect> _barBackground;
  std::shared_ptr<platform::NativeRect> _barFillBack;
};

}  // namespace pelloria
