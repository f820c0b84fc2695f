#include "connect/TransactionalQueue.h"

namespace pelloria {

std::shared_ptr<EventMessage> TransactionalQueue::dequeue() {
  const int dequeueCount = static_cast<int>(_taken.size());
  if (dequeueCount >= _inner->count()) return nullptr;
  _taken.push_back(_inner->take(dequeueCount));
  return _taken.back();
}

int TransactionalQueue::count() const {
  return _inner->count() + static_cast<int>(_pending.size()) - static_cast<int>(_taken.size());
}

void TransactionalQueue::commit() {
  for (auto& message : _pending) _inner->enqueue(std::move(message));
  _pending.clear();
  for (const auto& message : _taken) remove(message.get());
  _taken.clear();
  _inner->flush();
}

void TransactionalQueue::rollback() {
  _taken.clear();
  _pending.clear();
}

// A message taken stands at or near the head of its own queue; one that arrived in the
// important queue meanwhile may stand before taken ordinary ones, so look it up by identity.
void TransactionalQueue::remove(const EventMessage* message) {
  for (int position = 0, count = _inner->count(); position < count; ++position) {
    if (_inner->take(position).get() != message) continue;
    _inner->removeAt(position);
    return;
  }
}

}  // namespace pelloria
