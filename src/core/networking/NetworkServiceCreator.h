#pragma once

#include "core/networking/INetworkServiceCreator.h"

namespace pelloria {

// The backend service factory; it holds no service until one is asked for.
class NetworkServiceCreator : public INetworkServiceCreator {
 public:
  void destroy() override {}
};

}  // namespace pelloria
