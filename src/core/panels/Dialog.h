#pragma once

#include "core/panels/PopupPanel.h"

namespace pelloria {

// A popup of the dialog layer that hears the keys while it is open; Escape may close it.
class Dialog : public PopupPanel {
 public:
  using PopupPanel::PopupPanel;

  int layer() const override;
  bool allowExitEsc() const { return _allowExitEsc; }
  void setAllowExitEsc(bool value) { _allowExitEsc = value; }
  // Only the manager calls it, for every key released while the dialog is open.
  void keyDownHandler(int keyCode) { keyDown(keyCode); }

 protected:
  virtual void keyDown(int keyCode) {}

 private:
  bool _allowExitEsc = true;
};

}  // namespace pelloria
