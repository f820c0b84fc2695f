/*
 * Passes each call to the wrapped queue unchanged, so a decorator overrides just the calls it
 * alters and inherits the rest.
 */
#pragma once

#include <memory>

#include "connect/IPersistentQueue.h"

namespace pelloria {

// The base of the queue decorators: forwards everything to the queue it owns.
class PersistentQueueProxy : public IPersistentQueue {
 public:
  // The inner queue must not be null, since the methods use it unchecked.
  explicit PersistentQueueProxy(std::unique_ptr<IPersistentQueue> inner) : _inner(std::move(inner)) {}

  void enqueue(std::shared_ptr<EventMessage> message) override { _inner->enqueue(std::move(message)); }
  std::shared_ptr<EventMessage> dequeue() override { return _inner->dequeue(); }
  std::shared_ptr<EventMessage> take(int position) override { return _inner->take(position); }
  void removeAt(int position) override { _inner->removeAt(position); }
  int count() const override { return _inner->count(); }
  void flush() override { _inner->flush(); }

 protected:
  std::unique_ptr<IPersistentQueue> _inner;
};

}  // namespace pelloria
