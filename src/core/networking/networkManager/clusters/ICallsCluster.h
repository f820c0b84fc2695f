#pragma once

#include <memory>

#include "core/networking/IBaseNetworkService.h"
#include "core/networking/networkManager/INetworkCall.h"

namespace pelloria::networking {

// Marks a call cluster: a thin facade that builds one call per operation and hands it to its
// service.
class ICallsCluster {
 public:
  virtual ~ICallsCluster() = default;

 protected:
  // The batch flag's choice: the service's open batch, or at once.
  static void hand(IBaseNetworkService& service, bool batch, const std::shared_ptr<INetworkCall>& call) {
    if (batch)
      service.batchCall(call);
    else
      service.executeCall(call);
  }
};

}  // namespace pelloria::networking
