#include "core/app/ApplicationView.h"

#include <algorithm>

#include "platform/display/NativeOverlay.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/runtime/IRuntime.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {

ApplicationView::ApplicationView(int minWidth, int minHeight) : _minWidth(minWidth), _minHeight(minHeight) {}

ApplicationView::~ApplicationView() = default;

void ApplicationView::initialize(const std::shared_ptr<platform::IRuntime>& stage) { _stage = stage; }

// Read from the runtime each time, which has the new size before anyone hears "resize": no
// listener of the display tree's own "resize" can see a stale usable size.
int ApplicationView::stageWidth() const { return _stage ? std::max(_minWidth, _stage->stageWidth()) : 0; }
int ApplicationView::stageHeight() const { return _stage ? std::max(_minHeight, _stage->stageHeight()) : 0; }

void ApplicationView::initializeDisplay() {
  _displayTree = platform::Stage::create(*_stage);
  _displayTree->setMinimumSize(_minWidth, _minHeight);
  // The root arrives later, as a GPU display tree reports it: the road goes on from a callback.
  const auto self = shared_from_this();
  _stage->setTimeout(0, [this] { onRootCreated(); }, self);
}

void ApplicationView::onRootCreated() {
  _displayRoot = platform::Sprite::create();
  _displayTree->addChild(_displayRoot);
  _lastFrameMs = _stage->now();
  _stage->setFrameStep(platform::IRuntime::FramePhase::Tweens, [this] { advanceTweens(); }, shared_from_this());
  dispatchEventWith(platform::Event::COMPLETE);
}

void ApplicationView::advanceTweens() {
  const double now = _stage->now();
  platform::TweenEngine::shared().advanceTime((now - _lastFrameMs) / 1000.0);
  _lastFrameMs = now;
}

std::shared_ptr<platform::RenderContext> ApplicationView::renderContext() const {
  return _displayTree ? _displayTree->context() : nullptr;
}

platform::NativeContainer* ApplicationView::nativeDisplayList() const {
  return _displayTree ? &_displayTree->nativeOverlay() : nullptr;
}

void ApplicationView::dispose() {
  try {
    if (_stage && _displayRoot) _stage->setFrameStep(platform::IRuntime::FramePhase::Tweens, {});
    if (_displayTree) _displayTree->dispose();
  } catch (...) {
    // A failing display tree must not stop the teardown.
  }
  _displayRoot.reset();
  _displayTree.reset();
}

}  // namespace pelloria
