#pragma once

#include <functional>
#include <memory>

namespace pelloria {

class IAsyncAction;

// Takes work to run later and hands back its action at once.
class IDispatcher {
 public:
  virtual ~IDispatcher() = default;
  virtual std::shared_ptr<IAsyncAction> invoke(std::function<void()> work) = 0;
};

}  // namespace pelloria
