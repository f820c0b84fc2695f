// Any text as an asset list: reading it must never crash, and every entry it accepts names one
// of the four kinds with the first "{r}" of each value replaced.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/app/preloader/ApplicationPreloadManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto list = pelloria::ApplicationPreloadManager::readAssetList(text, 1);
  if (!list.error.empty() && !list.entries.empty()) std::abort();
  for (const auto& entry : list.entries)
    if (entry.type != "file" && entry.type != "font" && entry.type != "texture" && entry.type != "animation")
      std::abort();
  return 0;
}
