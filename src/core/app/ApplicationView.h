#pragma once

#include <memory>

#include "core/app/IApplicationView.h"

namespace pelloria::platform {
class Stage;
}

namespace pelloria {

// The view over a runtime: it keeps the usable size on every resize and makes the display tree
// (a Stage with a plain container as its root), which also drives the tween clock.
class ApplicationView : public IApplicationView {
 public:
  ApplicationView(int minWidth, int minHeight);
  ~ApplicationView() override;

  const std::shared_ptr<platform::IRuntime>& nativeStage() const override { return _stage; }
  void initialize(const std::shared_ptr<platform::IRuntime>& stage) override;
  void dispose() override;
  void initializeDisplay() override;
  std::shared_ptr<platform::DisplayObjectContainer> displayView() const override { return _displayRoot; }
  bool displayCreated() const override { return _displayRoot != nullptr; }
  int stageHeight() const override { return _stageHeight; }
  int stageWidth() const override { return _stageWidth; }
  platform::NativeContainer* nativeDisplayList() const override;

 private:
  void onRootCreated();
  void applyResizeRule();
  void advanceTweens();

  std::shared_ptr<platform::IRuntime> _stage;
  int _stageWidth = 0;
  int _stageHeight = 0;
  int _minWidth;
  int _minHeight;
  std::shared_ptr<platform::Stage> _displayTree;
  std::shared_ptr<platform::DisplayObjectContainer> _displayRoot;
  platform::Listener _resizeListener;
  platform::Listener _frameListener;
  double _lastFrameMs = 0;
};

}  // namespace pelloria
