#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/NativeContainer.h"
#include "platform/events/Listener.h"
#include "platform/events/WeakOwner.h"

namespace pelloria::platform {

class NativeRect;
class NativeText;

// The full-screen panel a simulated ad network shows on the native overlay: the ad's texts, a
// countdown and a close box. It is modal, so it takes every touch and the back key; a touch
// that begins on the close box, or the back key, asks to close.
class AdPanel : public NativeContainer {
 public:
  static constexpr float CLOSE_BOX_SIZE = 56;

  static std::shared_ptr<AdPanel> create(float width, float height, const std::vector<std::string>& lines);

  // Called when the person asks to close; skipped once the owner is gone.
  void setCloseHandler(std::function<void()> handler, std::weak_ptr<const void> owner);
  void setSecondsLeft(int seconds);
  const std::shared_ptr<NativeRect>& closeBox() const { return _closeBox; }
  const std::string& countdownText() const;

 private:
  AdPanel() = default;
  void build(float width, float height, const std::vector<std::string>& lines);
  void requestClose();

  std::shared_ptr<NativeRect> _closeBox;
  std::shared_ptr<NativeText> _countdown;
  std::function<void()> _onClose;
  WeakOwner _closeOwner;
  float _width = 0;
  Listener _onCloseTouch;
  Listener _onKey;
};

}  // namespace pelloria::platform
