#pragma once

#include <memory>
#include <vector>

#include "connect/IPersistentQueue.h"

namespace pelloria {

// One send's view of a queue: dequeue reads without removing, commit removes exactly what was
// read (and nothing that arrived meanwhile), rollback leaves the queue as it was.
class TransactionalQueue : public IPersistentQueue {
 public:
  explicit TransactionalQueue(std::shared_ptr<IPersistentQueue> inner) : _inner(std::move(inner)) {}

  void enqueue(std::shared_ptr<EventMessage> message) override { _pending.push_back(std::move(message)); }
  std::shared_ptr<EventMessage> dequeue() override;
  std::shared_ptr<EventMessage> take(int position) override { return _inner->take(position); }
  void removeAt(int position) override { _inner->removeAt(position); }
  int count() const override;
  void flush() override { _inner->flush(); }

  // Hands the pending messages on, removes the ones read and flushes the removals once.
  void commit();
  void rollback();

 private:
  void remove(const EventMessage* message);

  std::shared_ptr<IPersistentQueue> _inner;
  std::vector<std::shared_ptr<EventMessage>> _taken;
  std::vector<std::shared_ptr<EventMessage>> _pending;
};

}  // namespace pelloria
