#pragma once

#include <functional>
#include <memory>

#include "platform/events/EventDispatcher.h"

namespace pelloria {

// Hears the one "complete" or "error" a file, file list or resource reports for a load, then
// stops listening. Listen before calling load(): the outcome may come within it.
class OutcomeListener {
 public:
  using Handler = std::function<void(bool failed)>;

  explicit OutcomeListener(Handler handler);
  ~OutcomeListener() { stop(); }
  OutcomeListener(const OutcomeListener&) = delete;
  OutcomeListener& operator=(const OutcomeListener&) = delete;

  // Stops hearing the previous source, if any.
  void listenTo(const std::shared_ptr<platform::EventDispatcher>& source);
  void stop();

 private:
  void onOutcome(bool failed);

  Handler _handler;
  std::weak_ptr<platform::EventDispatcher> _source;
  platform::Listener _complete;
  platform::Listener _error;
};

}  // namespace pelloria
