#include "core/app/ApplicationView.h"

#include <algorithm>

#include "platform/display/NativeOverlay.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/runtime/IRuntime.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {

ApplicationView::ApplicationView(int minWidth, int minHeight)
    : _minWidth(minWidth),
      _minHeight(minHeight),
      _resizeListener(platform::makeListener([this](platform::Event&) { applyResizeRule(); })),
      _frameListener(platform::makeListener([this](platform::Event&) { advanceTweens(); })) {}

ApplicationView::~ApplicationView() = default;

void ApplicationView::initialize(const std::shared_ptr<platform::IRuntime>& stage) {
  _stage = stage;
  _stage->events().addEventListener(platform::Event::RESIZE, _resizeListener);
  applyResizeRule();
}

void ApplicationView::applyResizeRule() {
  _stageWidth = std::max(_minWidth, _stage->stageWidth());
  _stageHeight = std::max(_minHeight, _stage->stageHeight());
  if (_displayTree) _displayTree->setSize(_stageWidth, _stageHeight);
}

void ApplicationView::initializeDisplay() {
  _displayTree = platform::Stage::create(*_stage);
  // Hooked again behind the display tree's own resize listener, so the usable size, not the
  // raw stage size, is what the tree ends up with; and applied now, as the road may run up to
  // the game inside the root's report.
  _stage->events().removeEventListener(platform::Event::RESIZE, _resizeListener);
  _stage->events().addEventListener(platform::Event::RESIZE, _resizeListener);
  applyResizeRule();
  // The root arrives later, as a GPU display tree reports it: the road goes on from a callback.
  std::weak_ptr<ApplicationView> weak = std::static_pointer_cast<ApplicationView>(shared_from_this());
  _stage->setTimeout(0, [weak] {
    if (const auto view = weak.lock()) view->onRootCreated();
  });
}

void ApplicationView::onRootCreated() {
  _displayRoot = platform::Sprite::create();
  _displayTree->addChild(_displayRoot);
  _lastFrameMs = _stage->now();
  _stage->events().addEventListener(platform::Event::ENTER_FRAME, _frameListener);
  dispatchEventWith(platform::Event::COMPLETE);
  applyResizeRule();
}

void ApplicationView::advanceTweens() {
  const double now = _stage->now();
  platform::TweenEngine::shared().advanceTime((now - _lastFrameMs) / 1000.0);
  _lastFrameMs = now;
}

platform::NativeContainer* ApplicationView::nativeDisplayList() const {
  return _displayTree ? &_displayTree->nativeOverlay() : nullptr;
}

void ApplicationView::dispose() {
  try {
    if (_stage) _stage->events().removeEventListener(platform::Event::ENTER_FRAME, _frameListener);
    if (_displayTree) _displayTree->dispose();
  } catch (...) {
    // A failing display tree must not stop the teardown.
  }
  _displayRoot.reset();
  _displayTree.reset();
}

}  // namespace pelloria
