#pragma once

namespace pelloria::networking {

// Marks a call cluster: a thin facade that builds one call per operation and hands it to its
// service.
class ICallsCluster {
 public:
  virtual ~ICallsCluster() = default;
};

}  // namespace pelloria::networking
