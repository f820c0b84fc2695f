#include "connect/ScreenOrientation.h"

namespace pelloria {

PELLORIA_ENUM_MEMBER(ScreenOrientation, None, 1)
PELLORIA_ENUM_MEMBER(ScreenOrientation, Landscape, 2)
PELLORIA_ENUM_MEMBER(ScreenOrientation, Portrait, 3)
PELLORIA_ENUM_MEMBER(ScreenOrientation, LandscapeFlipped, 3)  // shares Portrait's number, as the reports always had it
PELLORIA_ENUM_MEMBER(ScreenOrientation, PortraitFlipped, 4)

}  // namespace pelloria
