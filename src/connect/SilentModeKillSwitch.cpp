/*
 * Reads silent mode anew on each call, then either forwards the work or drops it behind an action
 * that is already canceled.
 */
#include "connect/SilentModeKillSwitch.h"

#include "connect/IEnvironment.h"
#include "connect/SilentModeAction.h"

namespace pelloria {

std::shared_ptr<IAsyncAction> SilentModeKillSwitch::invoke(std::function<void()> work) {
  if (_environment->silentMode()) return std::make_shared<SilentModeAction>();
  return _dispatcher->invoke(std::move(work));
}

}  // namespace pelloria
