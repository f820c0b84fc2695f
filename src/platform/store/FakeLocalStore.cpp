/*
 * Answers flushes from a queue of scripted results, with Written once the queue is empty. A
 * Written answer copies the image to the device copy and drops the recorded changes, while a
 * Pending one only raises a count until settlePendingFlush ends it.
 */
#include "platform/store/FakeLocalStore.h"

#include <stdexcept>

namespace pelloria::platform {

void FakeLocalStore::scriptFlush(FlushResult answer) { _script.push_back(std::move(answer)); }

void FakeLocalStore::settlePendingFlush(FlushResult final) {
  if (_pending == 0) throw std::logic_error("FakeLocalStore: no pending flush to settle");
  if (final.status == FlushStatus::Pending) throw std::logic_error("FakeLocalStore: a pending flush ends written or failed");
  --_pending;
  // Settling comes before the event, so a listener that reads deviceCopy() already sees the saved
  // values.
  settle(final);
  dispatchEventWith(STATUS, false, final);
}

FlushResult FakeLocalStore::flush() {
  ++_flushCount;
  FlushResult answer = FlushResult::written();
  if (!_script.empty()) {
    answer = std::move(_script.front());
    _script.pop_front();
  }
  if (answer.status == FlushStatus::Pending) ++_pending;
  settle(answer);
  return answer;
}

FlushResult FakeLocalStore::clear() {
  clearValues();
  return flush();
}

std::shared_ptr<FakeLocalStore> FakeLocalStore::restarted() const {
  auto next = std::make_shared<FakeLocalStore>();
  next->load(_device);
  // Without its own device copy, a second restart before a written flush would come up empty.
  next->_device = _device;
  return next;
}

void FakeLocalStore::settle(const FlushResult& answer) {
  if (answer.status != FlushStatus::Written) return;
  _device = values();
  forgetChanges();
}

}  // namespace pelloria::platform
