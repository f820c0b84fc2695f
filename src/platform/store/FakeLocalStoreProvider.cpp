/*
 * Keeps one fake store per (name, path), made on first request, so a test and the code under test
 * share the instance.
 */
#include "platform/store/FakeLocalStoreProvider.h"

namespace pelloria::platform {

std::shared_ptr<FakeLocalStore> FakeLocalStoreProvider::store(std::string_view name,
                                                              const std::optional<std::string>& path) {
  auto& slot = _stores[{std::string(name), path}];
  if (!slot) slot = std::make_shared<FakeLocalStore>();
  return slot;
}

void FakeLocalStoreProvider::restart() {
  for (auto& [key, store] : _stores) store = store->restarted();
}

LocalStoreOpening FakeLocalStoreProvider::open(std::string_view name, const std::optional<std::string>& path) {
  ++_openCount;
  if (_openError) return LocalStoreOpening::failed(*_openError);
  // The exchange empties _corruption, so one opening reports it; a failed open returns earlier and
  // leaves it waiting.
  return LocalStoreOpening::opened(store(name, path), std::exchange(_corruption, {}));
}

}  // namespace pelloria::platform
