#pragma once

#include <memory>

#include "platform/display/NativeContainer.h"

namespace pelloria::platform {
class NativePicture;
class NativeRect;
}  // namespace pelloria::platform

namespace pelloria {

// The start-up progress view on the runtime's native display list, above the display tree:
// three pictures compiled into the program (a background stretched to the stage, the bar's back
// and its fill, sharing one centre at 70 % of the stage height) and a mask that reveals the
// fill from its left edge. Each progress report eases the mask towards the new value; exactly
// 1 finishes in 0.1 s and then reports "complete".
class ApplicationPreloaderView : public platform::NativeContainer {
 public:
  static constexpr float BAR_CENTRE_Y = 0.7f;
  static constexpr double DEFAULT_DURATION = 0.5;
  static constexpr double FINAL_DURATION = 0.1;

  static std::shared_ptr<ApplicationPreloaderView> create(int stageWidth, int stageHeight);

  void progress(double value, double duration = DEFAULT_DURATION);
  void destroy();

  const std::shared_ptr<platform::NativeRect>& barMask() const { return _barMask; }
  const std::shared_ptr<platform::NativePicture>& barFill() const { return _barFill; }

 private:
  ApplicationPreloaderView(int stageWidth, int stageHeight);

  std::shared_ptr<platform::NativePicture> _barBackground;
  std::shared_ptr<platform::NativePicture> _barFillBack;
  std::shared_ptr<platform::NativePicture> _barFill;
  std::shared_ptr<platform::NativeRect> _barMask;
};

}  // namespace pelloria
