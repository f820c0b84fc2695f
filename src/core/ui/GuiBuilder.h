#pragma once

#include "core/ui/IGuiBuilder.h"

namespace pelloria {

// The GUI builder. No layout document ships with the game, so nothing is built yet.
class GuiBuilder : public IGuiBuilder {};

}  // namespace pelloria
