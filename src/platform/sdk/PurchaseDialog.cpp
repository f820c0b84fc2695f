/*
 * Builds the store's question as rectangles and texts on a modal container and reports the
 * player's choice. Touches on the two buttons and the back key all end in answer, which hands true
 * or false to the handler set by setAnswerHandler. A choice made before a handler is set has no
 * effect and leaves the dialog waiting.
 */
#include "platform/sdk/PurchaseDialog.h"

#include <utility>

#include "platform/display/NativeRect.h"
#include "platform/display/NativeText.h"
#include "platform/runtime/IRuntime.h"
#include "platform/sdk/OverlayInput.h"

namespace pelloria::platform {

namespace {

constexpr std::uint32_t DIM = 0x000000;
constexpr float DIM_ALPHA = 0.6f;
constexpr std::uint32_t SHEET = 0xF4F1E8;
constexpr std::uint32_t HEADER = 0x1B6E3C;
constexpr std::uint32_t INK = 0x222222;
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t BUY = 0x1B6E3C;
constexpr std::uint32_t CANCEL = 0x8A8A8A;
constexpr float SHEET_WIDTH = 400;
constexpr float SHEET_HEIGHT = 280;
constexpr float HEADER_HEIGHT = 56;

std::shared_ptr<NativeText> centredText(const std::string& text, int pixel, std::uint32_t colour, float left,
                                        float width, float y) {
  auto line = NativeText::create(text, pixel, colour);
  line->centreIn(left, width, y);
  return line;
}

}  // namespace

std::shared_ptr<PurchaseDialog> PurchaseDialog::create(float width, float height, const std::string& title,
                                                       const std::string& price) {
  std::shared_ptr<PurchaseDialog> dialog(new PurchaseDialog());
  // Built only once the shared pointer owns the dialog, since weak_from_this would be empty inside
  // the constructor.
  dialog->build(width, height, title, price);
  return dialog;
}

void PurchaseDialog::build(float width, float height, const std::string& title, const std::string& price) {
  setModal(true);
  setTouchable(true);
  auto dim = NativeRect::create(width, height, DIM);
  dim->setAlpha(DIM_ALPHA);
  addChild(dim);
  // Centres the sheet: a width of 1000 gives (1000 - 400) / 2 = 300.
  const float left = (width - SHEET_WIDTH) / 2;
  const float top = (height - SHEET_HEIGHT) / 2;
  auto sheet = NativeRect::create(SHEET_WIDTH, SHEET_HEIGHT, SHEET);
  sheet->setX(left);
  sheet->setY(top);
  addChild(sheet);
  auto header = NativeRect::create(SHEET_WIDTH, HEADER_HEIGHT, HEADER);
  header->setX(left);
  header->setY(top);
  addChild(header);
  addChild(centredText("SANDBOX STORE", 3, WHITE, left, SHEET_WIDTH, top + 18));
  addChild(centredText(title, 3, INK, left, SHEET_WIDTH, top + HEADER_HEIGHT + 36));
  addChild(centredText(price, 4, INK, left, SHEET_WIDTH, top + HEADER_HEIGHT + 86));
  const float buttonsY = top + SHEET_HEIGHT - BUTTON_HEIGHT - 24;
  // The same gap goes left of, between and right of the buttons: (400 - 300) / 3 is about 33, so
  // Cancel starts 33 into the sheet and Buy 217, ending at 367.
  const float gap = (SHEET_WIDTH - 2 * BUTTON_WIDTH) / 3;
  _cancel = addButton("CANCEL", left + gap, buttonsY, CANCEL);
  _buy = addButton("BUY", left + 2 * gap + BUTTON_WIDTH, buttonsY, BUY);

  // The listeners capture a bare this, so they are tied to the dialog's own lifetime.
  const std::weak_ptr<const void> owner = weak_from_this();
  _onBuyTouch = OverlayInput::onTouchBegan([this] { answer(true); }, owner);
  _buy->addEventListener(NATIVE_TOUCH, _onBuyTouch);
  _onCancelTouch = OverlayInput::onTouchBegan([this] { answer(false); }, owner);
  _cancel->addEventListener(NATIVE_TOUCH, _onCancelTouch);
  // One listener serves both key events, because the release has to be stopped as well as the
  // press.
  _onKey = OverlayInput::onBack([this] { answer(false); }, owner);
  addEventListener(IRuntime::KEY_DOWN, _onKey);
  addEventListener(IRuntime::KEY_UP, _onKey);
}

std::shared_ptr<NativeRect> PurchaseDialog::addButton(const std::string& label, float x, float y, std::uint32_t colour) {
  auto button = NativeRect::create(BUTTON_WIDTH, BUTTON_HEIGHT, colour);
  button->setX(x);
  button->setY(y);
  button->setTouchable(true);
  addChild(button);
  // The height is known only once the text exists, so it is created at 0 and then centred: a text
  // 20 high sits (56 - 20) / 2 = 18 below the button's top.
  auto text = centredText(label, 3, WHITE, x, BUTTON_WIDTH, 0);
  text->setY(y + (BUTTON_HEIGHT - text->height()) / 2);
  addChild(text);
  return button;
}

// Setting a handler again after an answer lets the dialog answer once more.
void PurchaseDialog::setAnswerHandler(std::function<void(bool)> handler, std::weak_ptr<const void> owner) {
  _onAnswer = std::move(handler);
  _answerOwner = WeakOwner(std::move(owner));
}

void PurchaseDialog::answer(bool bought) {
  if (_answerOwner.gone() || !_onAnswer) return;
  const auto held = _answerOwner.hold();
  // Taken out of the member before the call, so a second touch, or one caused by the handler
  // itself, finds nothing to call. The local copy keeps the function alive while it runs.
  const auto handler = std::exchange(_onAnswer, nullptr);
  handler(bought);
}

}  // namespace pelloria::platform
