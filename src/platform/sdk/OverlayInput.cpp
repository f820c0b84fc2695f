/*
 * Builds the listeners that overlay panels attach to their nodes, passing on only the events that
 * matter to them.
 */
#include "platform/sdk/OverlayInput.h"

#include "platform/events/Event.h"
#include "platform/runtime/IRuntime.h"
#include "platform/runtime/InputData.h"

namespace pelloria::platform {

Listener OverlayInput::onTouchBegan(std::function<void()> fn, std::weak_ptr<const void> owner) {
  return makeListener(
      [fn = std::move(fn)](Event& event) {
        // The pointer form of any_cast gives null for other data instead of throwing.
        const auto* touch = std::any_cast<RawTouch>(&event.data());
        if (touch && touch->phase == RawTouch::Phase::Began) fn();
      },
      std::move(owner));
}

Listener OverlayInput::onBack(std::function<void()> fn, std::weak_ptr<const void> owner) {
  return makeListener(
      [fn = std::move(fn)](Event& event) {
        const auto* key = std::any_cast<KeyData>(&event.data());
        if (!key || !key->isBack()) return;
        // Comes before the type check so that the release is stopped too, though fn runs only on
        // the press.
        event.preventDefault();
        if (event.type() == IRuntime::KEY_DOWN) fn();
      },
      std::move(owner));
}

}  // namespace pelloria::platform
