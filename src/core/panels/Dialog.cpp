/*
 * Places dialogs in the manager's dialog layer by default.
 */
#include "core/panels/Dialog.h"

#include "core/panels/PanelManager.h"

namespace pelloria {

int Dialog::layer() const { return PanelManager::DIALOG; }

}  // namespace pelloria
