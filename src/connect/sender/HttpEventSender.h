#pragma once

#include <memory>
#include <string>

#include "connect/analytics/sdk/impl/HttpEventSender.h"

namespace pelloria {

class IGATracker;

namespace sender {

// The game's sender: the library's protocol, and before a message is posted its Google
// Analytics keys go to the tracker: "gaEvent" as an event, then "gaPageURL" as a page view. A
// message marked "onlyGA" is never posted; a batch loses such messages in place.
class HttpEventSender : public sdk::HttpEventSender {
 public:
  HttpEventSender(std::weak_ptr<platform::IRuntime> runtime, std::string baseAddress,
                  std::shared_ptr<IGATracker> gaTracker, Options options = {});

  void send(const EventMessage& message, Callback callback = nullptr) override;
  void sendBatch(EventMessageBatch& batch, Callback callback = nullptr) override;

 private:
  // Forwards the message's keys; true when it is for Google Analytics only.
  bool forward(const EventMessage& message);

  std::shared_ptr<IGATracker> _gaTracker;
};

}  // namespace sender
}  // namespace pelloria
