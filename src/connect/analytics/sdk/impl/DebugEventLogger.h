#pragma once

#include <memory>
#include <string>

#include "connect/IEventSender.h"

namespace pelloria {

class IFileSystem;

// Debug builds of the client only: passes everything to the sender it wraps and appends each
// message sent to one entry of the event store.
class DebugEventLogger : public IEventSender {
 public:
  DebugEventLogger(std::shared_ptr<IFileSystem> fileSystem, std::string fileName,
                   std::shared_ptr<IEventSender> eventSender);

  void send(const EventMessage& message, Callback callback = nullptr) override;
  void sendBatch(EventMessageBatch& batch, Callback callback = nullptr) override;
  void sendPing(const Callback& callback = nullptr) override;

 private:
  std::shared_ptr<IEventSender> _eventSender;
  std::shared_ptr<IFileSystem> _fileSystem;
  std::string _fileName;
};

}  // namespace pelloria
