#pragma once

#include <memory>

namespace pelloria {

class IStorageManager;

// Holds the store's saves for as long as it lives: what one game event changes (a win, a
// purchase credit) reaches the device in one flush, all of it or none after a crash.
class SavesTogether {
 public:
  explicit SavesTogether(std::shared_ptr<IStorageManager> storage);
  ~SavesTogether();
  SavesTogether(SavesTogether&& other) noexcept = default;
  SavesTogether(const SavesTogether&) = delete;
  SavesTogether& operator=(const SavesTogether&) = delete;
  SavesTogether& operator=(SavesTogether&&) = delete;

 private:
  std::shared_ptr<IStorageManager> _storage;
};

}  // namespace pelloria
