#pragma once

#include <memory>
#include <string>

#include "core/messaging/MessagingView.h"

namespace pelloria {

class IStorageManager;

// Named step sequences over the messaging overlay, queued one after another; a completed
// sequence is stored under "seq_" + its name so that it shows once per device.
class MessagingHandler : public MessagingView {
 public:
  static constexpr const char* SEQUENCE_KEY_PREFIX = "seq_";
  static constexpr const char* ALREADY_RUNNING_ERROR =
      "You're trying to start a new messaging sequence, but you haven't called \"completeSequence\" to end the "
      "previous one first. Try using addSequenceToQueue if you want sequences to queue up.";

  void destroy() override;

 protected:
  MessagingHandler(const std::shared_ptr<ApplicationContext>& context, platform::TweenEngine* tweens);

  // Throws std::logic_error while another sequence runs.
  void startSequence(const std::string& name);
  void addSequenceToQueue(const std::string& name);
  void completeSequence();
  bool haveShownSequence(const std::string& name) const;
  void stepToNextMessage() override;

  int _currentMessageStep = 0;

 private:
  std::shared_ptr<IStorageManager> _storage;
};

}  // namespace pelloria
