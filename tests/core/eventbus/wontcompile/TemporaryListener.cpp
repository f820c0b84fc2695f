// Compiled by the tests in this folder's CMakeLists.txt, once per case: a listener handle passed
// as a temporary would die at once and never be called, so every add must refuse it.
#include "core/eventbus/IQorEventBus.h"

namespace pelloria {

void listen(platform::EventDispatcher& dispatcher, IQorEventBus& bus) {
  const auto member = platform::makeListener([](platform::Event&) {});
  dispatcher.addEventListener("x", member);
  bus.addEventListener("x", member);
  bus.addDisplayEventListener("x", member);
#if defined(TEMPORARY_ON_DISPATCHER)
  dispatcher.addEventListener("x", platform::makeListener([](platform::Event&) {}));
#elif defined(TEMPORARY_ON_BUS)
  bus.addEventListener("x", platform::makeListener([](platform::Event&) {}));
#elif defined(TEMPORARY_ON_BUS_DISPLAY_CHANNEL)
  bus.addDisplayEventListener("x", platform::makeListener([](platform::Event&) {}));
#endif
}

}  // namespace pelloria
