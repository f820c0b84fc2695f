#pragma once

#include "core/sounds/ISoundManager.h"

namespace pelloria {

// The sound manager; it reads the sound list when the start-up's preloader action asks it to.
class SoundManager : public ISoundManager {};

}  // namespace pelloria
