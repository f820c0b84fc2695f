/*
 * Builds an ad panel from rectangles and texts, shows a countdown on it and turns a touch on the
 * close box or the back key into a call of one stored handler. The factory constructs the panel
 * and then fills it; the countdown text and the close handler are set separately afterwards. Both
 * inputs end in the same private request, which checks the handler and its owner before calling
 * out.
 */
#include "platform/sdk/AdPanel.h"

#include "platform/display/NativeRect.h"
#include "platform/display/NativeText.h"
#include "platform/runtime/IRuntime.h"
#include "platform/sdk/OverlayInput.h"

namespace pelloria::platform {

namespace {

constexpr std::uint32_t BACKGROUND = 0x14213D;
constexpr std::uint32_t CLOSE_BOX = 0x5A6B8C;
constexpr std::uint32_t TEXT = 0xFFFFFF;
constexpr std::uint32_t COUNTDOWN = 0xFCA311;
constexpr int TITLE_PIXEL = 3;
constexpr int LINE_PIXEL = 2;
constexpr float MARGIN = 8;

}  // namespace

std::shared_ptr<AdPanel> AdPanel::create(float width, float height, const std::vector<std::string>& lines) {
  std::shared_ptr<AdPanel> panel(new AdPanel());
  // Filling waits until a shared pointer holds the panel, because weak_from_this() in build would
  // give an empty pointer inside the constructor.
  panel->build(width, height, lines);
  return panel;
}

void AdPanel::build(float width, float height, const std::vector<std::string>& lines) {
  _width = width;
  setModal(true);
  setTouchable(true);
  addChild(NativeRect::create(width, height, BACKGROUND));
  float y = height * 0.25f;
  bool first = true;
  for (const auto& line : lines) {
    // An empty line takes no space and doesn't use up the title size, so the first line with text
    // gets it.
    if (line.empty()) continue;
    auto text = NativeText::create(line, first ? TITLE_PIXEL : LINE_PIXEL, TEXT);
    text->centreIn(0, width, y);
    // With a height of 400, a first text 21 high sits at 100 and the next starts at 100 + 21 + 16
    // = 137.
    y += text->height() + 16;
    addChild(text);
    first = false;
  }
  _countdown = NativeText::create("", TITLE_PIXEL, COUNTDOWN);
  _countdown->setY(height * 0.75f);
  addChild(_countdown);
  _closeBox = NativeRect::create(CLOSE_BOX_SIZE, CLOSE_BOX_SIZE, CLOSE_BOX);
  _closeBox->setX(width - CLOSE_BOX_SIZE - MARGIN);
  _closeBox->setY(MARGIN);
  _closeBox->setTouchable(true);
  addChild(_closeBox);
  auto cross = NativeText::create("X", TITLE_PIXEL, TEXT);
  cross->setX(_closeBox->x() + (CLOSE_BOX_SIZE - cross->width()) / 2);
  cross->setY(_closeBox->y() + (CLOSE_BOX_SIZE - cross->height()) / 2);
  addChild(cross);

  const std::weak_ptr<const void> owner = weak_from_this();
  _onCloseTouch = OverlayInput::onTouchBegan([this] { requestClose(); }, owner);
  _closeBox->addEventListener(NATIVE_TOUCH, _onCloseTouch);
  _onKey = OverlayInput::onBack([this] { requestClose(); }, owner);
  addEventListener(IRuntime::KEY_DOWN, _onKey);
  addEventListener(IRuntime::KEY_UP, _onKey);
}

void AdPanel::setCloseHandler(std::function<void()> handler, std::weak_ptr<const void> owner) {
  _onClose = std::move(handler);
  _closeOwner = WeakOwner(std::move(owner));
}

void AdPanel::setSecondsLeft(int seconds) {
  _countdown->setText("CLOSES IN " + std::to_string(seconds));
  // The width changes with the digits, so centring has to follow setText.
  _countdown->setX((_width - _countdown->width()) / 2);
}

const std::string& AdPanel::countdownText() const { return _countdown->text(); }

void AdPanel::requestClose() {
  if (_closeOwner.gone() || !_onClose) return;
  // Held until the handler returns, so the owner lasts through the call.
  const auto held = _closeOwner.hold();
  _onClose();
}

}  // namespace pelloria::platform
