/*
 * Gives store modes their shared event sending and unit lookup, plus a restart that answers within
 * the call.
 */
#include "core/iap/BaseMode.h"

#include "core/iap/IAPEvent.h"

namespace pelloria {

void BaseMode::restart() { send(IAPEvent::EVENT_IAP_READY); }

const DefaultIAPUnit* BaseMode::getUnitById(const std::string& id) {
  const auto found = _unitsById.find(id);
  return found == _unitsById.end() ? nullptr : &found->second;
}

void BaseMode::send(std::string type, std::any data) {
  const auto dispatcher = _dispatcher.lock();
  // Modes hold the manager weakly; once it is gone, results are dropped.
  if (!dispatcher) return;
  IAPEvent event(std::move(type), _modeId, std::move(data));
  dispatcher->dispatchEvent(event);
}

}  // namespace pelloria
