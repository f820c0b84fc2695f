#pragma once

#include "connect/ValidatorBase.h"

namespace pelloria {

// Drops an invalid message, or one the queue below refuses, with a line in the debug trace.
class SilentValidationQueue : public ValidatorBase {
 public:
  using ValidatorBase::ValidatorBase;

  void enqueue(std::shared_ptr<EventMessage> message) override;
};

}  // namespace pelloria
