#pragma once

#include <memory>
#include <string>

#include "platform/events/EventDispatcher.h"

namespace pelloria::networking {
class AssetService;
class AuthService;
class CommonService;
class IAuth7Service;
class IPlatform7Service;
}  // namespace pelloria::networking

namespace pelloria {

// Makes and keeps the backend services, one per kind and name. A service comes back as made: no
// settings, not started. "connectionLost" and "networkError" of the common services are sent on
// again here. The game itself calls no backend service.
class INetworkServiceCreator : public platform::EventDispatcher {
 public:
  static constexpr const char* NAME = "com.quorvia.core.networking::INetworkServiceCreator";

  virtual std::shared_ptr<networking::CommonService> getCommonService(const std::string& name) = 0;
  virtual std::shared_ptr<networking::AuthService> getAuthService(const std::string& name) = 0;
  virtual std::shared_ptr<networking::AssetService> getAssetService(const std::string& name) = 0;
  // A remove destroys the service under the name, if any; the next get makes a new one.
  virtual void removeCommonService(const std::string& name) = 0;
  virtual void removeAuthService(const std::string& name) = 0;
  virtual void removeAssetService(const std::string& name) = 0;
  virtual std::shared_ptr<networking::IAuth7Service> getAuth7Service(const std::string& name) = 0;
  virtual std::shared_ptr<networking::IPlatform7Service> getPlatform7Service(const std::string& name) = 0;
  virtual void removeAuth7Service(const std::string& name) = 0;
  virtual void removePlatform7Service(const std::string& name) = 0;

  virtual void destroy() = 0;
};

}  // namespace pelloria
