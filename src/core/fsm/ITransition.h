#pragma once

#include <memory>

namespace pelloria {

class IState;

// An allowed move of a machine from one state to another.
class ITransition {
 public:
  virtual ~ITransition() = default;
  virtual std::shared_ptr<IState> from() const = 0;
  virtual std::shared_ptr<IState> to() const = 0;
};

}  // namespace pelloria
