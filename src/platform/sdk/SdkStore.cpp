#include "platform/sdk/SdkStore.h"

#include <optional>

#include "platform/events/PlatformLog.h"
#include "platform/store/SqliteLocalStoreProvider.h"

namespace pelloria::platform {

std::shared_ptr<ILocalStore> SdkStore::open(const std::filesystem::path& folder, const char* name, const std::string& what) {
  LocalStoreOpening opening = SqliteLocalStoreProvider(folder).open(name, std::nullopt);
  if (!opening.store) PlatformLog::report(what + " not opened, it starts empty: " + opening.error);
  // Checked apart from the null store, since the two findings are independent and each gets its
  // own line.
  if (!opening.corruption.empty()) PlatformLog::report(what + " unreadable, it starts empty: " + opening.corruption);
  return std::move(opening.store);
}

// A null store is accepted, so the result of open can be passed on unchecked.
void SdkStore::flush(const std::shared_ptr<ILocalStore>& store, const std::string& what) {
  if (!store) return;
  const FlushResult flushed = store->flush();
  if (flushed.status == FlushStatus::Failed) PlatformLog::report(what + " not saved: " + flushed.error);
}

}  // namespace pelloria::platform
