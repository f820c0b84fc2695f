#pragma once

#include "core/iap/ICommonIAPFunctionality.h"

namespace pelloria {

// One way of reaching a store; it reports on the manager it was made for.
class IMode : public ICommonIAPFunctionality {
 public:
  virtual void init() = 0;
  virtual void destroy() = 0;
  virtual int getModeId() = 0;
};

}  // namespace pelloria
