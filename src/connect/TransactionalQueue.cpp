#include "connect/TransactionalQueue.h"

#include <algorithm>

namespace pelloria {

std::shared_ptr<EventMessage> TransactionalQueue::dequeue() {
  while (_position < _inner->count()) {
    auto message = _inner->take(_position++);
    if (_skip && _skip(*message)) continue;
    _taken.push_back(std::move(message));
    return _taken.back();
  }
  return nullptr;
}

int TransactionalQueue::count() const {
  return _inner->count() + static_cast<int>(_pending.size()) - static_cast<int>(_taken.size());
}

void TransactionalQueue::commit() {
  for (auto& message : _pending) _inner->enqueue(std::move(message));
  _pending.clear();
  for (const auto& message : _taken) remove(*_inner, message.get());
  _taken.clear();
  _position = 0;
  _inner->flush();
}

void TransactionalQueue::commitAllBut(const std::vector<std::shared_ptr<EventMessage>>& kept) {
  std::erase_if(_taken, [&kept](const auto& message) {
    return std::find(kept.begin(), kept.end(), message) != kept.end();
  });
  commit();
}

void TransactionalQueue::rollback() {
  _taken.clear();
  _pending.clear();
  _position = 0;
}

// A message taken stands at or near the head of its own queue; one that arrived in the
// important queue meanwhile may stand before taken ordinary ones, so look it up by identity.
void TransactionalQueue::remove(IPersistentQueue& queue, const EventMessage* message) {
  for (int position = 0, count = queue.count(); position < count; ++position) {
    if (queue.take(position).get() != message) continue;
    queue.removeAt(position);
    return;
  }
}

}  // namespace pelloria
