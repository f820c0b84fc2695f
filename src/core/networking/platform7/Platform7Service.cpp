/*
 * Keeps the offer cluster in step with the settings.
 */
#include "core/networking/platform7/Platform7Service.h"

#include "core/networking/networkManager/ServiceParams.h"
#include "core/networking/platform7/OfferCluster.h"

namespace pelloria::networking {

void Platform7Service::setServiceParams(std::shared_ptr<ServiceParams> settings) {
  // Read before the pointer is moved on below. Without an address the cluster gets an empty one,
  // and its calls answer NETWORK_ERROR unsent.
  const auto moduleUrl = settings ? settings->getData(ServiceParams::OFFER_MODULE_URL) : std::nullopt;
  AbstractPlatform7Service::setServiceParams(std::move(settings));
  _offer = std::make_shared<OfferCluster>(*this, moduleUrl.value_or(""));
}

}  // namespace pelloria::networking
