/*
 * Shows two queues as one by working out, for each position, which of them holds it and where;
 * dequeue drains the important queue before it touches the ordinary one.
 */
#include "connect/MixedQueue.h"

#include <stdexcept>

namespace pelloria {

std::shared_ptr<EventMessage> MixedQueue::dequeue() {
  if (_important->count() > 0) return _important->dequeue();
  if (_ordinary->count() > 0) return _ordinary->dequeue();
  return nullptr;
}

std::shared_ptr<EventMessage> MixedQueue::take(int position) {
  const auto [queue, inner] = locate(position);
  return queue->take(inner);
}

void MixedQueue::removeAt(int position) {
  const auto [queue, inner] = locate(position);
  queue->removeAt(inner);
}

void MixedQueue::flush() {
  _important->flush();
  _ordinary->flush();
}

std::pair<IPersistentQueue*, int> MixedQueue::locate(int position) const {
  const int important = _important->count();
  if (position >= 0 && position < important) return {_important.get(), position};
  // With 2 important and 3 ordinary messages, position 3 becomes ordinary position 1, while 5 or
  // -1 throws.
  if (position >= important && position < important + _ordinary->count())
    return {_ordinary.get(), position - important};
  throw std::out_of_range(OUT_OF_RANGE);
}

}  // namespace pelloria
