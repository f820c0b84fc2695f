#include "engine/ui/FUEScript.h"

namespace pelloria {

// Each tutorial id's script joins here.
std::unique_ptr<FUEScript> FUEScript::create(int) { return nullptr; }

}  // namespace pelloria
