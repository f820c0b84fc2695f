#pragma once

#include "connect/AnalyticsException.h"

namespace pelloria {

// A message or batch a sender cannot send; index is the important queue's entry to drop.
class EventCorruptedException : public AnalyticsException {
 public:
  explicit EventCorruptedException(const std::string& message = "", int index = 0)
      : AnalyticsException(message), _index(index) {}

  int index() const { return _index; }

 private:
  int _index;
};

}  // namespace pelloria
