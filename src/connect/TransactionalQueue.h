#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "connect/IPersistentQueue.h"

namespace pelloria {

// One send's view of a queue: dequeue reads without removing (passing over the messages skip
// names), commit removes exactly what was read (and nothing that arrived meanwhile), rollback
// leaves the queue as it was.
class TransactionalQueue : public IPersistentQueue {
 public:
  using Skip = std::function<bool(const EventMessage& message)>;

  explicit TransactionalQueue(std::shared_ptr<IPersistentQueue> inner, Skip skip = nullptr)
      : _inner(std::move(inner)), _skip(std::move(skip)) {}

  void enqueue(std::shared_ptr<EventMessage> message) override { _pending.push_back(std::move(message)); }
  std::shared_ptr<EventMessage> dequeue() override;
  std::shared_ptr<EventMessage> take(int position) override { return _inner->take(position); }
  void removeAt(int position) override { _inner->removeAt(position); }
  int count() const override;
  void flush() override { _inner->flush(); }

  // Hands the pending messages on, removes the ones read and flushes the removals once.
  void commit();
  // Commits all that was read but the kept messages, which stay queued.
  void commitAllBut(const std::vector<std::shared_ptr<EventMessage>>& kept);
  void rollback();

  // Removes the message from the queue by identity, wherever it stands.
  static void remove(IPersistentQueue& queue, const EventMessage* message);

 private:
  std::shared_ptr<IPersistentQueue> _inner;
  Skip _skip;
  int _position = 0;
  std::vector<std::shared_ptr<EventMessage>> _taken;
  std::vector<std::shared_ptr<EventMessage>> _pending;
};

}  // namespace pelloria
