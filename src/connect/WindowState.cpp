/*
 * Pairs each of the six window states with its own number, from 1 to 6.
 */
#include "connect/WindowState.h"

namespace pelloria {

PELLORIA_ENUM_MEMBER(WindowState, FullScreenLandscape, 1)
PELLORIA_ENUM_MEMBER(WindowState, FullScreenPortrait, 2)
PELLORIA_ENUM_MEMBER(WindowState, Filled, 3)
PELLORIA_ENUM_MEMBER(WindowState, Snapped, 4)
PELLORIA_ENUM_MEMBER(WindowState, Window, 5)
PELLORIA_ENUM_MEMBER(WindowState, Undefined, 6)

}  // namespace pelloria
