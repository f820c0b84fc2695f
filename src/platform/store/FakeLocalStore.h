#pragma once

#include <deque>

#include "platform/store/LocalStoreMap.h"

namespace pelloria::platform {

// A local store for tests that answers flushes as scripted. Unscripted flushes are Written.
// What the last written flush saw is kept as the device's copy, so a test can restart.
class FakeLocalStore : public LocalStoreMap {
 public:
  // Queues the answers of the coming flushes (clear answers like a flush), in order.
  void scriptFlush(FlushResult answer);
  // Ends the oldest Pending flush with its final answer and sends the STATUS event.
  void settlePendingFlush(FlushResult final);

  FlushResult flush() override;
  FlushResult clear() override;

  int flushCount() const { return _flushCount; }
  int pendingCount() const { return _pending; }
  const Values& deviceCopy() const { return _device; }
  // A fresh store holding only the device's copy, as the next run would find it.
  std::shared_ptr<FakeLocalStore> restarted() const;

 private:
  void settle(const FlushResult& answer);

  std::deque<FlushResult> _script;
  Values _device;
  int _flushCount = 0;
  int _pending = 0;
};

}  // namespace pelloria::platform
