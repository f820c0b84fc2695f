/*
 * Maps each offer request to its own call class and executes it on the service at once. The
 * service gives the call its settings first, and only then can the call fill in the session token
 * and user id. The module address is the same for each call of one cluster.
 */
#include "core/networking/platform7/OfferCluster.h"

#include "core/networking/IService.h"
#include "core/networking/platform7/networkManager/calls/AbstractOfferNetworkCall.h"

namespace pelloria::networking {

using namespace platform7;

void OfferCluster::getActiveApplicationOffers(CallCallback callback, bool useCache) {
  _service.executeCall(std::make_shared<GetAllActiveOffersNetworkCall>(_moduleUrl, std::move(callback), useCache));
}

// The id "me" is passed on as it is and resolved when the settings reach the call. Without a
// target, no "target" parameter is sent.
void OfferCluster::getUserOffers(const std::string& userId, CallCallback callback, std::optional<std::string> target,
                                 bool useCache) {
  _service.executeCall(
      std::make_shared<GetUserOffersNetworkCall>(_moduleUrl, userId, std::move(target), std::move(callback), useCache));
}

// An offerId of "42" asks for the path "offer/42/offercode", and the id comes back in the result
// as "OfferId".
void OfferCluster::getOfferCode(const std::string& offerId, CallCallback callback, bool useCache) {
  _service.executeCall(std::make_shared<GetOfferCodeNetworkCall>(_moduleUrl, offerId, std::move(callback), useCache));
}

// Takes the offer's code, not its id; the result echoes it as "OfferCode".
void OfferCluster::acceptOffer(const std::string& offerCode, CallCallback callback, bool useCache) {
  _service.executeCall(std::make_shared<AcceptOfferNetworkCall>(_moduleUrl, offerCode, std::move(callback), useCache));
}

void OfferCluster::userCompleteOffer(const std::string& offerId, CallCallback callback, bool useCache) {
  _service.executeCall(
      std::make_shared<UserCompleteOfferNetworkCall>(_moduleUrl, offerId, std::move(callback), useCache));
}

void OfferCluster::userRewarded(const std::string& offerId, CallCallback callback, bool useCache) {
  _service.executeCall(std::make_shared<UserRewardedNetworkCall>(_moduleUrl, offerId, std::move(callback), useCache));
}

}  // namespace pelloria::networking
