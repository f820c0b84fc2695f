#pragma once

#include <any>
#include <string>
#include <vector>

#include "platform/events/Event.h"

namespace pelloria {

// The messaging overlay's own events.
class MessagingEvent : public platform::Event {
 public:
  static constexpr const char* INPUT_UP_WHILE_WAITING_FOR_EVENT = "inputUpWhileWaitingForEvent";
  static constexpr const char* SEQUENCE_COMPLETE = "sequenceComplete";

  // Data of SEQUENCE_COMPLETE. The queue is a copy as it stood when the sequence ended, so a
  // listener sees the names that were waiting even once the next one has started.
  struct SequenceComplete {
    std::string completedSequenceName;
    std::vector<std::string> queuedSequenceNames;
  };

  explicit MessagingEvent(std::string type, std::any data = {}, bool bubbles = false)
      : platform::Event(std::move(type), bubbles, false, std::move(data)) {}
};

}  // namespace pelloria
