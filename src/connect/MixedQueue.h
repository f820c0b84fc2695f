#pragma once

#include <memory>

#include "connect/IPersistentQueue.h"

namespace pelloria {

// The important queue ahead of the ordinary one: positions run through the important
// messages first. New messages go to the ordinary queue.
class MixedQueue : public IPersistentQueue {
 public:
  static constexpr const char* OUT_OF_RANGE = "Index out of the range of queue";

  MixedQueue(std::shared_ptr<IPersistentQueue> important, std::shared_ptr<IPersistentQueue> ordinary)
      : _important(std::move(important)), _ordinary(std::move(ordinary)) {}

  void enqueue(std::shared_ptr<EventMessage> message) override { _ordinary->enqueue(std::move(message)); }
  std::shared_ptr<EventMessage> dequeue() override;
  std::shared_ptr<EventMessage> take(int position) override;  // out of range: std::out_of_range
  void removeAt(int position) override;                       // out of range: std::out_of_range
  int count() const override { return _important->count() + _ordinary->count(); }
  void flush() override;

 private:
  // The queue that holds the position and the position within it.
  std::pair<IPersistentQueue*, int> locate(int position) const;

  std::shared_ptr<IPersistentQueue> _important;
  std::shared_ptr<IPersistentQueue> _ordinary;
};

}  // namespace pelloria
