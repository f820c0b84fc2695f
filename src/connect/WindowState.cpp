#include "connect/WindowState.h"

namespace pelloria {

#define PELLORIA_MEMBER(NAME, NUMBER)               \
  const WindowState& WindowState::NAME() {          \
    static const WindowState member(#NAME, NUMBER); \
    return member;                                  \
  }
PELLORIA_MEMBER(FullScreenLandscape, 1)
PELLORIA_MEMBER(FullScreenPortrait, 2)
PELLORIA_MEMBER(Filled, 3)
PELLORIA_MEMBER(Snapped, 4)
PELLORIA_MEMBER(Window, 5)
PELLORIA_MEMBER(Undefined, 6)
#undef PELLORIA_MEMBER

}  // namespace pelloria
