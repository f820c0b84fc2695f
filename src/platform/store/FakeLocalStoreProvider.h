#pragma once

#include <map>
#include <utility>

#include "platform/store/FakeLocalStore.h"
#include "platform/store/ILocalStoreProvider.h"

namespace pelloria::platform {

// Hands out FakeLocalStores, one per (name, path), or fails to open when told to.
class FakeLocalStoreProvider : public ILocalStoreProvider {
 public:
  // Every later open fails with this error; std::nullopt lets opens succeed again.
  void setOpenError(std::optional<std::string> error) { _openError = std::move(error); }
  // Reports the next successful open as recovered from a corrupt copy.
  void setCorruption(std::string error) { _corruption = std::move(error); }

  // The store that open(name, path) gives, made on first use so a test can script it first.
  std::shared_ptr<FakeLocalStore> store(std::string_view name, const std::optional<std::string>& path = std::nullopt);
  // The next run: every store keeps only what its written flushes saved.
  void restart();

  LocalStoreOpening open(std::string_view name, const std::optional<std::string>& path) override;
  int openCount() const { return _openCount; }

 private:
  std::map<std::pair<std::string, std::optional<std::string>>, std::shared_ptr<FakeLocalStore>> _stores;
  std::optional<std::string> _openError;
  std::string _corruption;
  int _openCount = 0;
};

}  // namespace pelloria::platform
