#pragma once

#include "connect/EnumBase.h"

namespace pelloria {

// How the screen is turned; the environment reports it by name.
class ScreenOrientation : public EnumBase {
 public:
  using EnumBase::EnumBase;

  static const ScreenOrientation& None();
  static const ScreenOrientation& Landscape();
  static const ScreenOrientation& Portrait();
  static const ScreenOrientation& LandscapeFlipped();
  static const ScreenOrientation& PortraitFlipped();
};

}  // namespace pelloria
