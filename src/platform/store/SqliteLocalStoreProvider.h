#pragma once

#include <filesystem>

#include "platform/store/ILocalStoreProvider.h"

namespace pelloria::platform {

// Opens SQLite-backed local stores, one database file per (name, path) in the data folder.
// The file name is derived from a digest of both, so neither can reach outside the folder;
// a readable part of the name is kept in front for people looking at the folder.
class SqliteLocalStoreProvider : public ILocalStoreProvider {
 public:
  // $PELLORIA_DATA_DIR when set, else $XDG_DATA_HOME/pelloria, else ~/.local/share/pelloria.
  static std::filesystem::path defaultFolder();

  explicit SqliteLocalStoreProvider(std::filesystem::path folder = defaultFolder());

  const std::filesystem::path& folder() const { return _folder; }
  void setFolder(std::filesystem::path folder) { _folder = std::move(folder); }
  std::filesystem::path fileFor(std::string_view name, const std::optional<std::string>& path) const;

  LocalStoreOpening open(std::string_view name, const std::optional<std::string>& path) override;

  // Closes every store this process opened (see SqliteLocalStore::close); a later open starts
  // afresh. The game calls it once it has stopped, however its run ended.
  static void closeAll();

 private:
  std::filesystem::path _folder;
};

}  // namespace pelloria::platform
