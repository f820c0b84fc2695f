#pragma once

#include <memory>

#include "core/app/IApplicationView.h"

namespace pelloria::platform {
class Stage;
}

namespace pelloria {

// The view over a runtime: the usable size (the runtime's, never below the minimum) and the
// display tree made at it (a Stage with a plain container as its root), whose frames drive the
// tween clock.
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
  std::shared_ptr<platform::RenderContext> renderContext() const override;
  int stageHeight() const override;
  int stageWidth() const override;
  platform::NativeContainer* nativeDisplayList() const override;

 private:
  void onRootCreated();
  void advanceTweens();

  std::shared_ptr<platform::IRuntime> _stage;
  int _minWidth;
  int _minHeight;
  std::shared_ptr<platform::Stage> _displayTree;
  std::shared_ptr<platform::DisplayObjectContainer> _displayRoot;
  double _lastFrameMs = 0;
};

}  // namespace pelloria
