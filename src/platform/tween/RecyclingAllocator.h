#pragma once

#include <sanitizer/asan_interface.h>

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

namespace pelloria::platform {

// Keeps the blocks it frees for the next record of the same type, so records made and dropped
// every frame (tweens, delayed calls, sound passes) cost no allocation once the first ones have
// come and gone. With allocate_shared a block comes back only when every handle to its record,
// weak ones too, is gone: a stale handle never sees a newer record. Kept blocks are poisoned for
// the address sanitizer, so a stray pointer into one is still caught.
template <typename T>
class RecyclingAllocator {
 public:
  using value_type = T;

  RecyclingAllocator() noexcept = default;
  template <typename U>
  RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}  // NOLINT: rebinding is implicit

  T* allocate(std::size_t count) {
    if (count == 1) {
      if (void* block = spare().take()) return static_cast<T*>(block);
    }
    return static_cast<T*>(::operator new(count * sizeof(T)));
  }

  void deallocate(T* block, std::size_t count) noexcept {
    if (count == 1 && spare().keep(block)) return;
    ::operator delete(block);
  }

  friend bool operator==(const RecyclingAllocator&, const RecyclingAllocator&) { return true; }

 private:
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  // Enough for a busy screen's animations at once; a larger burst goes back to the heap.
  static constexpr std::size_t kMostKept = 256;

  // Kept blocks, shared by every thread: a record may be dropped on another thread than the one
  // that made it.
  struct Spare {
    std::mutex mutex;
    std::array<void*, kMostKept> blocks{};
    std::size_t count = 0;

    void* take() {
      const std::lock_guard lock(mutex);
      if (count == 0) return nullptr;
      void* block = blocks[--count];
      ASAN_UNPOISON_MEMORY_REGION(block, sizeof(T));
      return block;
    }

    bool keep(void* block) {
      const std::lock_guard lock(mutex);
      if (count == kMostKept) return false;
      ASAN_POISON_MEMORY_REGION(block, sizeof(T));
      blocks[count++] = block;
      return true;
    }
  };

  // Never destroyed: records freed by statics at exit still find it.
  static Spare& spare() {
    static Spare* const kept = new Spare;
    return *kept;
  }
};

// A shared record in a recycled block.
template <typename T, typename... Args>
std::shared_ptr<T> makeRecycled(Args&&... args) {
  return std::allocate_shared<T>(RecyclingAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace pelloria::platform
