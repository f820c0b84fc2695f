#pragma once

#include <sanitizer/asan_interface.h>

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace pelloria::platform {

// Keeps the blocks it frees for the next record of the same type, so records made and dropped
// every frame (tweens, delayed calls, sound passes) cost no allocation once the first ones have
// come and gone. With allocate_shared a block comes back only when every handle to its record,
// weak ones too, is gone: a stale handle never sees a newer record. Kept blocks are poisoned for
// the address sanitizer, so a stray pointer into one is still caught.
// Each thread keeps its own blocks, so threads playing games side by side never wait on each
// other: a block goes to the list of the thread that frees it, whichever thread made it.
template <typename T>
class RecyclingAllocator {
 public:
  using value_type = T;

  RecyclingAllocator() noexcept = default;
  template <typename U>
  RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}  // NOLINT: rebinding is implicit

  T* allocate(std::size_t count) {
    if (count == 1) {
      if (Spare* kept = spare()) {
        if (void* block = kept->take()) return static_cast<T*>(block);
      }
    }
    return static_cast<T*>(::operator new(count * sizeof(T)));
  }

  void deallocate(T* block, std::size_t count) noexcept {
    if (count == 1) {
      if (Spare* kept = spare(); kept && kept->keep(block)) return;
    }
    ::operator delete(block);
  }

  friend bool operator==(const RecyclingAllocator&, const RecyclingAllocator&) { return true; }

 private:
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  // Enough for a busy screen's animations at once; a larger burst goes back to the heap.
  static constexpr std::size_t kMostKept = 256;

  // One thread's kept blocks, given back to the heap when the thread ends.
  struct Spare {
    std::array<void*, kMostKept> blocks{};
    std::size_t count = 0;

    Spare() = default;
    Spare(const Spare&) = delete;
    Spare& operator=(const Spare&) = delete;
    ~Spare() {
      while (void* block = take()) ::operator delete(block);
      ended() = true;
    }

    void* take() {
      if (count == 0) return nullptr;
      void* block = blocks[--count];
      ASAN_UNPOISON_MEMORY_REGION(block, sizeof(T));
      return block;
    }

    bool keep(void* block) {
      if (count == kMostKept) return false;
      ASAN_POISON_MEMORY_REGION(block, sizeof(T));
      blocks[count++] = block;
      return true;
    }
  };

  // Outlives the thread's list: a record dropped later in the thread's exit, or by a static at
  // the program's exit, goes straight back to the heap.
  static bool& ended() {
    thread_local bool gone = false;
    return gone;
  }

  static Spare* spare() {
    if (ended()) return nullptr;
    thread_local Spare kept;
    return &kept;
  }
};

// A shared record in a recycled block.
template <typename T, typename... Args>
std::shared_ptr<T> makeRecycled(Args&&... args) {
  return std::allocate_shared<T>(RecyclingAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace pelloria::platform
