/*
 * Keeps one table per service kind, keyed by name: a get returns the stored service or makes one
 * on the runtime, and a remove destroys it and drops the entry. Common services also receive two
 * shared listeners, through which their connection-lost and network-error events are sent on from
 * this object.
 */
#include "core/networking/NetworkServiceCreator.h"

#include "core/networking/AssetService.h"
#include "core/networking/AuthService.h"
#include "core/networking/CommonService.h"
#include "core/networking/networkManager/BaseEntity.h"
#include "core/networking/networkManager/NetworkManagerEvent.h"
#include "core/networking/platform7/Auth7Service.h"
#include "core/networking/platform7/Platform7Service.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria {

using networking::NetworkManagerEvent;

// The listeners are kept as members because removeCommonService must pass the same ones that
// getCommonService added.
NetworkServiceCreator::NetworkServiceCreator(std::shared_ptr<platform::IRuntime> runtime)
    : _runtime(std::move(runtime)),
      _onConnectionLost(platform::makeListener([this](platform::Event&) { relayConnectionLost(); })),
      _onNetworkError(platform::makeListener([this](platform::Event& event) { relayNetworkError(event); })) {}

NetworkServiceCreator::~NetworkServiceCreator() { destroy(); }

// Made is the class to build and Service the type the table holds; they differ for the platform-7
// kinds, which are stored by interface.
template <class Made, class Service>
std::shared_ptr<Service> NetworkServiceCreator::get(Table<Service>& table, const std::string& name) {
  if (const auto found = table.find(name); found != table.end()) return found->second;
  // Returns before table[name] can create an entry, so a missing runtime leaves no null service
  // for remove to call.
  if (!_runtime) return nullptr;
  return table[name] = std::make_shared<Made>(*_runtime);
}

template <class Service>
void NetworkServiceCreator::remove(Table<Service>& table, const std::string& name) {
  const auto found = table.find(name);
  if (found == table.end()) return;
  // Callers may still share the service, so it is shut down explicitly; dropping the entry alone
  // would leave it running for them.
  found->second->destroy();
  table.erase(found);
}

// Starts from the first key each round, since remove erases that entry. The name passed refers to
// the key itself, so remove must not read it after the erase.
template <class Service>
void NetworkServiceCreator::removeAll(Table<Service>& table) {
  while (!table.empty()) remove(table, table.begin()->first);
}

std::shared_ptr<networking::CommonService> NetworkServiceCreator::getCommonService(const std::string& name) {
  // Asked before get, which adds the entry. Only a new service is given the listeners, so repeated
  // gets do not add them again.
  const bool known = _common.contains(name);
  auto service = get<networking::CommonService>(_common, name);
  if (service && !known) {
    service->addEventListener(NetworkManagerEvent::CONNECTION_LOST, _onConnectionLost);
    service->addEventListener(NetworkManagerEvent::NETWORK_ERROR, _onNetworkError);
  }
  return service;
}

void NetworkServiceCreator::removeCommonService(const std::string& name) {
  const auto found = _common.find(name);
  if (found == _common.end()) return;
  const auto service = found->second;
  // The listeners are still attached here, so an event sent during the shutdown is relayed too.
  service->destroy();
  service->removeEventListener(NetworkManagerEvent::CONNECTION_LOST, _onConnectionLost);
  service->removeEventListener(NetworkManagerEvent::NETWORK_ERROR, _onNetworkError);
  _common.erase(name);
}

std::shared_ptr<networking::AuthService> NetworkServiceCreator::getAuthService(const std::string& name) {
  return get<networking::AuthService>(_auth, name);
}

std::shared_ptr<networking::AssetService> NetworkServiceCreator::getAssetService(const std::string& name) {
  return get<networking::AssetService>(_asset, name);
}

void NetworkServiceCreator::removeAuthService(const std::string& name) { remove(_auth, name); }
void NetworkServiceCreator::removeAssetService(const std::string& name) { remove(_asset, name); }

std::shared_ptr<networking::IAuth7Service> NetworkServiceCreator::getAuth7Service(const std::string& name) {
  return get<networking::Auth7Service>(_auth7, name);
}

std::shared_ptr<networking::IPlatform7Service> NetworkServiceCreator::getPlatform7Service(const std::string& name) {
  return get<networking::Platform7Service>(_platform7, name);
}

void NetworkServiceCreator::removeAuth7Service(const std::string& name) { remove(_auth7, name); }
void NetworkServiceCreator::removePlatform7Service(const std::string& name) { remove(_platform7, name); }

// Common services take their own remove, which also detaches the listeners. A second run, from the
// destructor, finds the tables empty.
void NetworkServiceCreator::destroy() {
  while (!_common.empty()) removeCommonService(_common.begin()->first);
  removeAll(_auth);
  removeAll(_asset);
  removeAll(_platform7);
  removeAll(_auth7);
}

// The relayed event does not tell which service lost its connection.
void NetworkServiceCreator::relayConnectionLost() {
  NetworkManagerEvent event(NetworkManagerEvent::CONNECTION_LOST);
  dispatchEvent(event);
}

// Only the failed call's method name goes on, as "callId".
void NetworkServiceCreator::relayNetworkError(const platform::Event& event) {
  // An event of another class is relayed as well, with null data to look the id up in.
  const auto* failed = dynamic_cast<const NetworkManagerEvent*>(&event);
  const auto& data = failed ? failed->data() : platform::json::Value();
  NetworkManagerEvent relayed(NetworkManagerEvent::NETWORK_ERROR,
                              {{"callId", networking::BaseEntity::member(data, "id")}});
  dispatchEvent(relayed);
}

}  // namespace pelloria
