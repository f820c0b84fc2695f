#pragma once

#include "connect/ValidatorBase.h"

namespace pelloria {

// Refuses an invalid message by throwing its check's std::invalid_argument to the enqueuer.
class BreakingValidationQueue : public ValidatorBase {
 public:
  using ValidatorBase::ValidatorBase;

  void enqueue(std::shared_ptr<EventMessage> message) override;
};

}  // namespace pelloria
