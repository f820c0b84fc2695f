/*
 * Keeps messages first in, first out in a deque; when a message leaves, the positions behind it
 * shift down by one.
 */
#include "connect/MemoryQueue.h"

#include <stdexcept>

namespace pelloria {

void MemoryQueue::enqueue(std::shared_ptr<EventMessage> message) { _messages.push_back(std::move(message)); }

std::shared_ptr<EventMessage> MemoryQueue::dequeue() {
  // An empty queue answers null, which lets a caller drain it in a loop.
  if (_messages.empty()) return nullptr;
  auto head = std::move(_messages.front());
  _messages.pop_front();
  return head;
}

std::shared_ptr<EventMessage> MemoryQueue::take(int position) {
  if (position < 0 || position >= count()) throw std::out_of_range("Index out of the range of queue");
  return _messages[position];
}

void MemoryQueue::removeAt(int position) {
  if (position >= 0 && position < count()) _messages.erase(_messages.begin() + position);
}

}  // namespace pelloria
