#include "connect/ScreenOrientation.h"

namespace pelloria {

#define PELLORIA_MEMBER(NAME, NUMBER)                     \
  const ScreenOrientation& ScreenOrientation::NAME() {    \
    static const ScreenOrientation member(#NAME, NUMBER); \
    return member;                                        \
  }
PELLORIA_MEMBER(None, 1)
PELLORIA_MEMBER(Landscape, 2)
PELLORIA_MEMBER(Portrait, 3)
PELLORIA_MEMBER(LandscapeFlipped, 3)  // shares Portrait's number, as the reports always had it
PELLORIA_MEMBER(PortraitFlipped, 4)
#undef PELLORIA_MEMBER

}  // namespace pelloria
