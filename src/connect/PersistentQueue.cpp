/*
 * Keeps the memory queue and the file system in step: each change is made in both, keyed by event
 * id, so a restart can rebuild the queue from the stored entries.
 */
#include "connect/PersistentQueue.h"

#include <algorithm>
#include <exception>

#include "connect/EventMessage.h"
#include "connect/IFileSystem.h"
#include "core/DebugTrace.h"

namespace pelloria {

PersistentQueue::PersistentQueue(std::shared_ptr<IFileSystem> fileSystem) : _fileSystem(std::move(fileSystem)) {
  // If loading throws, the queue starts empty and still works.
  try {
    for (auto& message : _fileSystem->loadStorage()) _messages.push_back(std::move(message));
  } catch (const std::exception& error) {
    DebugTrace::write(std::string("PersistentQueue => initialization error:: ") + error.what());
  }
  std::stable_sort(_messages.begin(), _messages.end(),
                   [](const auto& a, const auto& b) { return EventMessage::compareByCreateTime(*a, *b) < 0; });
}

void PersistentQueue::enqueue(std::shared_ptr<EventMessage> message) {
  // Saved before it is queued: if saving throws, memory does not hold a message the store lacks.
  _fileSystem->saveData(message->eventId, message->toJson());
  MemoryQueue::enqueue(std::move(message));
}

std::shared_ptr<EventMessage> PersistentQueue::dequeue() {
  auto head = MemoryQueue::dequeue();
  if (head) _fileSystem->clearData(head->eventId);
  return head;
}

void PersistentQueue::removeAt(int position) {
  if (position < 0 || position >= count()) return;
  // The id is read while the position still points at this message.
  _fileSystem->clearData(_messages[position]->eventId);
  MemoryQueue::removeAt(position);
}

void PersistentQueue::flush() { _fileSystem->flush(); }

}  // namespace pelloria
