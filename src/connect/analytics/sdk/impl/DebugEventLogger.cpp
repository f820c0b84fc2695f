/*
 * Forwards each call to the wrapped sender first and then appends the JSON of what was sent to one
 * named entry. If the wrapped sender throws, nothing is appended.
 */
#include "connect/analytics/sdk/impl/DebugEventLogger.h"

#include "connect/EventMessage.h"
#include "connect/EventMessageBatch.h"
#include "connect/IFileSystem.h"

namespace pelloria {

DebugEventLogger::DebugEventLogger(std::shared_ptr<IFileSystem> fileSystem, std::string fileName,
                                   std::shared_ptr<IEventSender> eventSender)
    : _eventSender(std::move(eventSender)), _fileSystem(std::move(fileSystem)), _fileName(std::move(fileName)) {}

void DebugEventLogger::send(const EventMessage& message, Callback callback) {
  _eventSender->send(message, std::move(callback));
  _fileSystem->addData(_fileName, message.toJson());
}

void DebugEventLogger::sendBatch(EventMessageBatch& batch, Callback callback) {
  _eventSender->sendBatch(batch, std::move(callback));
  // Each message is added separately, so a batch of three makes three additions, just as three
  // single sends would.
  for (const auto& message : batch.eventMessages) _fileSystem->addData(_fileName, message->toJson());
}

// A ping carries no event message, so there is nothing to record.
void DebugEventLogger::sendPing(const Callback& callback) { _eventSender->sendPing(callback); }

}  // namespace pelloria
