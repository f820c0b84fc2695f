#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/networking/INetworkServiceCreator.h"
#include "platform/events/Listener.h"

namespace pelloria::platform {
class IRuntime;
}

namespace pelloria {

// The backend service factory over the runtime its services run on; it holds no service until one
// is asked for. Without a runtime it makes none and answers null.
class NetworkServiceCreator : public INetworkServiceCreator {
 public:
  explicit NetworkServiceCreator(std::shared_ptr<platform::IRuntime> runtime);
  ~NetworkServiceCreator() override;

  std::shared_ptr<networking::CommonService> getCommonService(const std::string& name) override;
  std::shared_ptr<networking::AuthService> getAuthService(const std::string& name) override;
  std::shared_ptr<networking::AssetService> getAssetService(const std::string& name) override;
  void removeCommonService(const std::string& name) override;
  void removeAuthService(const std::string& name) override;
  void removeAssetService(const std::string& name) override;
  std::shared_ptr<networking::IAuth7Service> getAuth7Service(const std::string& name) override;
  std::shared_ptr<networking::IPlatform7Service> getPlatform7Service(const std::string& name) override;
  void removeAuth7Service(const std::string& name) override;
  void removePlatform7Service(const std::string& name) override;

  // Removes every service: the common, sign-in and asset ones, then the platform-7 ones.
  void destroy() override;

 private:
  template <class Service>
  using Table = std::map<std::string, std::shared_ptr<Service>, std::less<>>;

  template <class Made, class Service>
  std::shared_ptr<Service> get(Table<Service>& table, const std::string& name);
  template <class Service>
  static void remove(Table<Service>& table, const std::string& name);
  template <class Service>
  static void removeAll(Table<Service>& table);

  void relayConnectionLost();
  void relayNetworkError(const platform::Event& event);

  std::shared_ptr<platform::IRuntime> _runtime;
  Table<networking::CommonService> _common;
  Table<networking::AuthService> _auth;
  Table<networking::AssetService> _asset;
  Table<networking::IPlatform7Service> _platform7;
  Table<networking::IAuth7Service> _auth7;
  platform::Listener _onConnectionLost;
  platform::Listener _onNetworkError;
};

}  // namespace pelloria
