#pragma once

namespace pelloria::networking {

// Signs the player in to the platform's common API; realized with a base network service, whose
// events announce the outcome. (Kept apart from IBaseNetworkService so that the realization is
// one event dispatcher.)
class IAuthService {
 public:
  virtual ~IAuthService() = default;
  virtual void authentiticate() = 0;
};

}  // namespace pelloria::networking
