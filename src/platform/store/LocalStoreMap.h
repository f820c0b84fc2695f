#pragma once

#include <map>
#include <set>

#include "platform/store/ILocalStore.h"

namespace pelloria::platform {

// The in-memory image shared by the store realizations, with the changes since the last
// successful flush so that a flush writes only what changed.
class LocalStoreMap : public ILocalStore {
 public:
  std::optional<LocalValue> get(std::string_view key) const override;
  bool has(std::string_view key) const override;
  std::vector<std::string> keys() const override;
  void set(std::string_view key, LocalValue value) override;
  void remove(std::string_view key) override;

 protected:
  using Values = std::map<std::string, LocalValue, std::less<>>;

  const Values& values() const { return _values; }
  void load(Values values) { _values = std::move(values); }
  // Keys set or removed since the last forgetChanges(), and whether everything was cleared.
  const std::set<std::string, std::less<>>& changedKeys() const { return _changedKeys; }
  bool wasCleared() const { return _cleared; }
  bool hasChanges() const { return _cleared || !_changedKeys.empty(); }
  void forgetChanges();
  void clearValues();

 private:
  Values _values;
  std::set<std::string, std::less<>> _changedKeys;
  bool _cleared = false;
};

}  // namespace pelloria::platform
