#pragma once

#include <memory>

namespace pelloria {

struct EventMessage;

// The contract of every analytics queue. Position 0 is the head, the oldest message.
class IPersistentQueue {
 public:
  virtual ~IPersistentQueue() = default;

  virtual void enqueue(std::shared_ptr<EventMessage> message) = 0;
  virtual std::shared_ptr<EventMessage> dequeue() = 0;  // null when empty
  virtual std::shared_ptr<EventMessage> take(int position) = 0;
  virtual void removeAt(int position) = 0;
  virtual int count() const = 0;
  // Makes the removals so far durable; queues kept in memory have nothing to do.
  virtual void flush() = 0;
};

}  // namespace pelloria
