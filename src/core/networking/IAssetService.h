#pragma once

namespace pelloria::networking {

// The platform's asset service: a base network service that adds no operation of its own (kept
// apart from IBaseNetworkService so that the realization is one event dispatcher).
class IAssetService {
 public:
  virtual ~IAssetService() = default;
};

}  // namespace pelloria::networking
