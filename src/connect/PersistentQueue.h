#pragma once

#include <memory>

#include "connect/MemoryQueue.h"

namespace pelloria {

class IFileSystem;

// Messages in memory, each mirrored into the file system under its event id. Built from what
// earlier runs left there, oldest first.
class PersistentQueue : public MemoryQueue {
 public:
  explicit PersistentQueue(std::shared_ptr<IFileSystem> fileSystem);

  void enqueue(std::shared_ptr<EventMessage> message) override;
  std::shared_ptr<EventMessage> dequeue() override;
  // Clears the store entry too, or the message would come back at the next start.
  void removeAt(int position) override;
  void flush() override;

 private:
  std::shared_ptr<IFileSystem> _fileSystem;
};

}  // namespace pelloria
