/*
 * Forwards a tutorial id to FUELevelScripts, which builds the script.
 */
#include "engine/ui/FUEScript.h"

#include "engine/ui/FUELevelScripts.h"

namespace pelloria {

std::unique_ptr<FUEScript> FUEScript::create(int fueLevelID) { return FUELevelScripts::create(fueLevelID); }

}  // namespace pelloria
