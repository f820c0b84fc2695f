#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/NativeContainer.h"
#include "platform/events/Listener.h"
#include "platform/events/WeakOwner.h"

namespace pelloria::platform {

class NativeRect;

// The sandbox store's question before a purchase, on the native overlay: the pack, its price,
// Buy and Cancel over a dimmed game. It is modal; a touch that begins on Buy buys, on Cancel or
// the back key cancels. It answers once.
class PurchaseDialog : public NativeContainer {
 public:
  static constexpr float BUTTON_WIDTH = 150;
  static constexpr float BUTTON_HEIGHT = 56;

  static std::shared_ptr<PurchaseDialog> create(float width, float height, const std::string& title,
                                                const std::string& price);

  // Called with true for Buy, false for Cancel; skipped once the owner is gone.
  void setAnswerHandler(std::function<void(bool bought)> handler, std::weak_ptr<const void> owner);
  const std::shared_ptr<NativeRect>& buyButton() const { return _buy; }
  const std::shared_ptr<NativeRect>& cancelButton() const { return _cancel; }

 private:
  PurchaseDialog() = default;
  void build(float width, float height, const std::string& title, const std::string& price);
  std::shared_ptr<NativeRect> addButton(const std::string& label, float x, float y, std::uint32_t colour);
  void answer(bool bought);

  std::shared_ptr<NativeRect> _buy;
  std::shared_ptr<NativeRect> _cancel;
  std::function<void(bool)> _onAnswer;
  WeakOwner _answerOwner;
  Listener _onBuyTouch;
  Listener _onCancelTouch;
  Listener _onKey;
};

}  // namespace pelloria::platform
