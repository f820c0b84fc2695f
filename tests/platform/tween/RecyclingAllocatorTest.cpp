#include "platform/tween/RecyclingAllocator.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace pelloria::platform {
namespace {

// Carries a check of its own fields, so a record that was freed, reused or written by another
// thread while held shows as broken.
struct Record {
  explicit Record(std::uint64_t value) : value(value), check(~value) {}
  bool intact() const { return check == ~value; }

  std::uint64_t value;
  std::array<char, 40> padding{};
  std::uint64_t check;
};

// The thread that lets go of the last handle, strong or weak, keeps the block for its next
// record, whichever thread made it; while a weak handle is held the block is not reused.
TEST(RecyclingAllocator, TheThreadDroppingTheLastHandleKeepsTheBlock) {
  auto made = makeRecycled<Record>(1);
  const Record* const first = made.get();
  std::weak_ptr<Record> weak = made;
  std::jthread([&, record = std::move(made)]() mutable {
    record.reset();
    EXPECT_NE(makeRecycled<Record>(2).get(), first);
  }).join();
  weak.reset();
  const auto again = makeRecycled<Record>(3);
  EXPECT_EQ(again.get(), first);
  EXPECT_TRUE(again->intact());

  made = makeRecycled<Record>(4);
  const Record* const second = made.get();
  std::jthread([&, record = std::move(made)]() mutable {
    record.reset();
    const auto mine = makeRecycled<Record>(5);
    EXPECT_EQ(mine.get(), second);
    EXPECT_EQ(mine->value, 5u);
  }).join();
}

// Threads trade records through a shared shelf while each makes and drops its own, now and then
// more at once than a thread keeps: every record comes back whole, and the sanitizers see no
// block freed twice, used after its free or left behind when a thread ends.
TEST(RecyclingAllocator, ManyThreadsMakeTradeAndDropRecordsAtOnce) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 2000;
  std::array<std::shared_ptr<Record>, 16> shelf;
  std::mutex shelfGuard;
  std::atomic<int> broken = 0;
  const auto check = [&](const std::shared_ptr<Record>& record) {
    if (record && !record->intact()) ++broken;
  };
  {
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
      threads.emplace_back([&, thread] {
        for (int round = 0; round < kRounds; ++round) {
          auto mine = makeRecycled<Record>(static_cast<std::uint64_t>(thread * kRounds + round));
          {
            const std::lock_guard lock(shelfGuard);
            std::swap(shelf[(thread * 7 + round) % shelf.size()], mine);
          }
          check(mine);
          if (round % 500 == 0) {
            std::vector<std::shared_ptr<Record>> burst;
            for (int i = 0; i < 300; ++i) burst.push_back(makeRecycled<Record>(static_cast<std::uint64_t>(i)));
            for (const auto& record : burst) check(record);
          }
        }
      });
    }
  }
  for (const auto& record : shelf) check(record);
  EXPECT_EQ(broken, 0);
}

// A thread's list ends before the thread's later objects let go of their records: those blocks
// go straight back to the heap rather than into the ended list (the leak check sees either).
TEST(RecyclingAllocator, ARecordDroppedAfterItsThreadsListEndedIsFreed) {
  struct Holder {
    std::shared_ptr<Record> record;
    ~Holder() {
      EXPECT_TRUE(record->intact());
      record.reset();
      record = makeRecycled<Record>(7);  // a record made this late is freed at once too
    }
  };
  std::jthread([] {
    thread_local Holder holder;  // made before the list, so it ends after it
    holder.record = makeRecycled<Record>(6);
  }).join();
}

}  // namespace
}  // namespace pelloria::platform
