#pragma once

#include <deque>

#include "connect/IPersistentQueue.h"

namespace pelloria {

// Messages in memory only, oldest first.
class MemoryQueue : public IPersistentQueue {
 public:
  void enqueue(std::shared_ptr<EventMessage> message) override;
  std::shared_ptr<EventMessage> dequeue() override;
  std::shared_ptr<EventMessage> take(int position) override;  // out of range: std::out_of_range
  void removeAt(int position) override;                       // out of range: nothing
  int count() const override { return static_cast<int>(_messages.size()); }
  void flush() override {}

 protected:
  std::deque<std::shared_ptr<EventMessage>> _messages;
};

}  // namespace pelloria
