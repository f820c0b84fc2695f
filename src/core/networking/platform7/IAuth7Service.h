#pragma once

#include "core/networking/IService.h"

namespace pelloria::networking {

// Signs the player in to the platform-7 API with the platform session token.
class IAuth7Service : public IService {
 public:
  virtual void authentiticate() = 0;
  virtual void destroy() = 0;
};

}  // namespace pelloria::networking
