#pragma once

#include <functional>
#include <string>

#include "platform/events/EventDispatcher.h"

namespace pelloria {

struct EventMessage;
struct EventMessageBatch;

// Talks to the analytics server. Each request ends in exactly one callback with one result
// word: "complete", "server_decline" or "error". send and sendBatch may throw
// EventCorruptedException at once. sendBatch may take messages out of the batch that need no
// request (forwarded elsewhere); the caller sees the batch as it was posted.
class IEventSender : public platform::EventDispatcher {
 public:
  using Callback = std::function<void(const std::string& result)>;

  virtual void send(const EventMessage& message, Callback callback = nullptr) = 0;
  virtual void sendBatch(EventMessageBatch& batch, Callback callback = nullptr) = 0;
  // By reference: the connection check hands over the same callback at every check, and a ping
  // that is answered at once then costs no copy of it.
  virtual void sendPing(const Callback& callback = nullptr) = 0;
};

}  // namespace pelloria
