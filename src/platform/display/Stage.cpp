#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/display/AssignChanged.h"
#include "platform/display/NativeOverlay.h"
#include "platform/display/NullRenderBackend.h"
#include "platform/display/Painter.h"
#include "platform/display/RenderContext.h"
#include "platform/display/SdlRenderBackend.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/IRuntime.h"
#include "platform/runtime/InputData.h"

namespace pelloria::platform {

namespace {

std::shared_ptr<RenderContext> countingContext() {
  return std::make_shared<RenderContext>(std::make_unique<NullRenderBackend>());
}

template <typename T>
const T* payload(const Event& event) {
  return std::any_cast<T>(&event.data());
}

int depthOf(const DisplayObject* node) {
  int depth = 0;
  for (; node; node = node->parent()) ++depth;
  return depth;
}

// Whether a walk of their tree meets `a` before `b`: a parent before its children, siblings in
// child order.
bool precedesInTree(const DisplayObject* a, const DisplayObject* b) {
  int depthA = depthOf(a), depthB = depthOf(b);
  for (; depthA > depthB; --depthA)
    if ((a = a->parent()) == b) return false;  // b is an ancestor of a
  for (; depthB > depthA; --depthB)
    if ((b = b->parent()) == a) return true;
  if (a == b) return false;
  while (a->parent() != b->parent()) {
    a = a->parent();
    b = b->parent();
  }
  const DisplayObjectContainer* parent = a->parent();
  return parent && parent->getChildIndex(a) < parent->getChildIndex(b);
}

bool drawEveryFrameRequested() {
  const char* value = std::getenv("PELLORIA_DRAW_EVERY_FRAME");
  return value && std::string_view(value) == "1";
}

}  // namespace

std::shared_ptr<Stage> Stage::create(IRuntime& runtime, std::shared_ptr<RenderContext> context) {
  if (!context)
    context = runtime.renderer()
                  ? std::make_shared<RenderContext>(std::make_unique<SdlRenderBackend>(runtime.renderer()))
                  : countingContext();
  std::shared_ptr<Stage> stage(new Stage(runtime.stageWidth(), runtime.stageHeight(), std::move(context)));
  stage->listenTo(runtime);
  stage->setDrawsEveryFrame(drawEveryFrameRequested());
  return stage;
}

std::shared_ptr<Stage> Stage::create(int width, int height, std::shared_ptr<RenderContext> context) {
  return std::shared_ptr<Stage>(new Stage(width, height, context ? std::move(context) : countingContext()));
}

Stage::Stage(int width, int height, std::shared_ptr<RenderContext> context)
    : _width(width),
      _height(height),
      _context(std::move(context)),
      _painter(std::make_unique<Painter>(_context)),
      _overlay(NativeOverlay::create()) {}

Stage::~Stage() = default;

void Stage::listenTo(IRuntime& runtime) {
  _runtime = &runtime;
  const auto on = [&](const char* type, std::function<void(Stage&, Event&)> handler) {
    auto listener = makeListener([this, handler](Event& event) { handler(*this, event); }, weak_from_this());
    runtime.events().addEventListener(type, listener);
    _runtimeListeners.push_back(std::move(listener));
  };
  on(IRuntime::TOUCH, [](Stage& stage, Event& event) {
    if (const auto* raw = payload<RawTouch>(event)) stage.processTouch(*raw);
  });
  on(Event::RESIZE, [](Stage& stage, Event& event) {
    if (const auto* size = payload<StageSize>(event)) stage.followRuntimeSize(size->width, size->height);
  });
  for (const char* type : {IRuntime::KEY_DOWN, IRuntime::KEY_UP})
    on(type, [](Stage& stage, Event& event) {
      if (const auto* key = payload<KeyData>(event); key && !stage.processKey(event.type(), *key))
        event.preventDefault();
    });
  on(Event::FRAME_TICK, [](Stage& stage, Event&) {
    const double now = stage._runtime->now();
    const double passed = stage._lastFrameMs < 0 ? 0 : now - stage._lastFrameMs;
    stage._lastFrameMs = now;
    stage.advanceFrame(passed / 1000.0);
  });
  on(IRuntime::RENDER, [](Stage& stage, Event&) { stage.renderFrame(); });
  on(IRuntime::EXPOSE, [](Stage& stage, Event&) { stage.noteWholeChange(); });
}

void Stage::setSize(int width, int height) {
  if (width == _width && height == _height) return;
  _width = width;
  _height = height;
  noteWholeChange();
  dispatchEventWith(Event::RESIZE, false, StageSize{width, height});
}

void Stage::setMinimumSize(int width, int height) {
  _minWidth = width;
  _minHeight = height;
  if (_runtime) followRuntimeSize(_runtime->stageWidth(), _runtime->stageHeight());
}

void Stage::followRuntimeSize(int width, int height) {
  setSize(std::max(_minWidth, width), std::max(_minHeight, height));
}

void Stage::processTouch(const RawTouch& raw) {
  if (_overlay->processTouch(raw)) return;
  const Point position{raw.x, raw.y};
  auto held = std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.id() == raw.id; });
  switch (raw.phase) {
    case RawTouch::Phase::Began: {
      if (held != _touches.end()) _touches.erase(held);  // its end was lost; start afresh
      _touches.emplace_back(raw.id, TouchPhase::Began, position, hitTest(position, true));
      dispatchTouch(Touch(_touches.back()));
      break;
    }
    case RawTouch::Phase::Moved:
      if (held != _touches.end()) {
        held->moveTo(TouchPhase::Moved, position);
        dispatchTouch(Touch(*held));
      } else {
        dispatchTouch(Touch(raw.id, TouchPhase::Hover, position, hitTest(position, true)));
      }
      break;
    case RawTouch::Phase::Ended:
      if (held != _touches.end()) {
        Touch ended = *held;
        _touches.erase(held);
        ended.moveTo(TouchPhase::Ended, position);
        dispatchTouch(ended);
      }
      break;
  }
}

void Stage::dispatchTouch(const Touch& touch) {
  // Along the chain the touch began with: the target may have left the tree or be gone, and the
  // ancestors it had still follow the gesture. The path and the event's list keep their storage
  // from touch to touch; a touch dispatched from a listener meanwhile makes its own.
  std::vector<std::shared_ptr<EventDispatcher>> path;
  path.swap(_touchPath);
  touch.appendBubblePath(path);
  if (!path.empty()) {
    std::vector<Touch> touches;
    touches.swap(_touchEventTouches);
    touches.push_back(touch);
    TouchEvent event(std::move(touches));
    dispatchAlong(event, path);
    touches = event.takeTouches();
    touches.clear();
    _touchEventTouches.swap(touches);
  }
  path.clear();  // may free a target that left during the dispatch
  _touchPath.swap(path);
}

bool Stage::processKey(std::string_view type, const KeyData& key) {
  if (_overlay->processKey(type, key)) return false;
  Event event(std::string(type), false, true, key);
  return dispatchEvent(event);
}

void Stage::advanceFrame(double passedSeconds) {
  broadcastFrame(passedSeconds);
  _overlay->notifyFrame();
}

void Stage::addFrameReceiver(DisplayObject& object) {
  if (auto shared = object.sharedFromThis()) _frameReceivers.push_back(shared);
  _frameOrderStale = true;
}

void Stage::addFrameReceiversIn(DisplayObject& subtree) {
  if (subtree._receivesFrames) addFrameReceiver(subtree);
  if (auto* container = dynamic_cast<DisplayObjectContainer*>(&subtree))
    for (const auto& child : container->children()) addFrameReceiversIn(*child);
}

void Stage::orderFrameReceivers() {
  // Only after the tree's shape changed: drops what left the tree or stopped listening, and
  // puts the rest (once each) back in tree order.
  std::erase_if(_frameReceivers, [this](const std::weak_ptr<DisplayObject>& weak) {
    const auto object = weak.lock();
    return !object || object->root() != this || !object->hasEventListener(Event::FRAME_TICK);
  });
  std::sort(_frameReceivers.begin(), _frameReceivers.end(), [](const auto& a, const auto& b) {
    return precedesInTree(a.lock().get(), b.lock().get());
  });
  const auto same = [](const auto& a, const auto& b) { return !a.owner_before(b) && !b.owner_before(a); };
  _frameReceivers.erase(std::unique(_frameReceivers.begin(), _frameReceivers.end(), same), _frameReceivers.end());
  _frameOrderStale = false;
}

void Stage::broadcastFrame(double passedSeconds) {
  if (_frameOrderStale) orderFrameReceivers();
  // Fixed and held alive before any listener runs, in a list reused from frame to frame (a
  // nested frame makes its own). Listeners may reshape the tree or drop objects meanwhile: an
  // object that left the stage hears nothing more, one that joined hears the next frame.
  std::vector<std::shared_ptr<DisplayObject>> targets;
  targets.swap(_frameTargets);
  for (const auto& weak : _frameReceivers)
    if (auto target = weak.lock()) targets.push_back(std::move(target));
  for (const auto& target : targets) {
    if (target->root() != this) continue;
    if (!target->hasEventListener(Event::FRAME_TICK)) {
      _frameOrderStale = true;  // drop it at the next frame
      continue;
    }
    target->dispatchEventWith(Event::FRAME_TICK, false, passedSeconds);
  }
  targets.clear();
  _frameTargets.swap(targets);
}

void Stage::setColor(std::uint32_t rgb) {
  if (assignChanged(_color, rgb)) noteWholeChange();
}

void Stage::noteWholeChange() { _changed = _wholeChanged = true; }

void Stage::onPictureChange(bool structural) {
  _changed = true;
  _frameOrderStale |= structural;
}

void Stage::onPictureLoss(const Rectangle& drawn) {
  _changed = true;
  _lost.unite(drawn);
}

bool Stage::needsDrawing() const {
  return _changed || _drawsEveryFrame || _context->texturesChanged() || _overlay->changed();
}

void Stage::renderFrame() {
  auto keepAlive = sharedFromThis();
  // A lost device loses the picture too; its listeners refill what the restore could not.
  if (_context->restoreIfLost()) {
    _painter->forgetFrame();
    noteWholeChange();
    dispatchEventWith(Event::CONTEXT3D_CREATE);
  }
  if (needsDrawing()) draw();
}

Rectangle Stage::redrawnBox() {
  const Rectangle screen{0, 0, static_cast<float>(_width), static_cast<float>(_height)};
  const Rectangle lost = std::exchange(_lost, Rectangle{});
  // A whole frame learns where each object draws while it draws; a partial one walks first.
  if (_wholeChanged || _drawsEveryFrame || _context->texturesChanged() || _overlay->changed()) return screen;
  Rectangle changed = _painter->measure(*this);
  changed.unite(lost);
  if (changed.isEmpty()) return {};
  // Whole pixels, and one more around, so an edge pixel is never left half drawn.
  const float left = std::floor(changed.x) - 1, top = std::floor(changed.y) - 1;
  const Rectangle pixels{left, top, std::ceil(changed.right()) + 1 - left, std::ceil(changed.bottom()) + 1 - top};
  return pixels.intersection(screen);
}

void Stage::draw() {
  const Rectangle redrawn = redrawnBox();
  // What the walks themselves bring up to date (a text laid out) is part of this frame.
  const auto completed = [this] {
    _changed = _wholeChanged = false;
    _context->drawCompleted();
    _overlay->drawCompleted();
  };
  if (redrawn.isEmpty()) return completed();  // what changed is off the screen or draws nothing
  _painter->beginFrame(_width, _height, _color, 1, redrawn);
  _painter->render(*this);
  _overlay->draw(*_painter);
  _painter->endFrame();
  completed();
  if (_runtime) _runtime->presentFrame();
}

Rectangle Stage::getBounds(const DisplayObject* targetSpace) {
  return getTransformationMatrix(targetSpace)
      .transformRect({0, 0, static_cast<float>(_width), static_cast<float>(_height)});
}

std::shared_ptr<DisplayObject> Stage::hitTest(Point local, bool forTouch) {
  if (forTouch && (!visible() || !touchable())) return nullptr;
  if (!Rectangle{0, 0, static_cast<float>(_width), static_cast<float>(_height)}.contains(local)) return nullptr;
  auto target = DisplayObjectContainer::hitTest(local, forTouch);
  return target ? target : sharedFromThis();
}

}  // namespace pelloria::platform
