#pragma once

#include "connect/EnumBase.h"

namespace pelloria {

// How the application's window is shown; the environment reports it by name.
class WindowState : public EnumBase {
 public:
  using EnumBase::EnumBase;

  static const WindowState& FullScreenLandscape();
  static const WindowState& FullScreenPortrait();
  static const WindowState& Filled();
  static const WindowState& Snapped();
  static const WindowState& Window();
  static const WindowState& Undefined();
};

}  // namespace pelloria
