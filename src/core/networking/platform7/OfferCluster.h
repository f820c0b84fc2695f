/*
 * Implements the offer interface on top of a service and a module address, both fixed when the
 * cluster is built.
 */
#pragma once

#include <string>

#include "core/networking/platform7/IOfferCluster.h"

namespace pelloria::networking {

class IService;

// Makes each offer call for the module address it was made with and executes it on the service.
class OfferCluster : public IOfferCluster {
 public:
  OfferCluster(IService& service, std::string moduleUrl) : _service(service), _moduleUrl(std::move(moduleUrl)) {}

  // C++ picks default arguments by the static type used for the call, so the defaults here must
  // stay equal to those in IOfferCluster.
  void getActiveApplicationOffers(CallCallback callback = {}, bool useCache = true) override;
  void getUserOffers(const std::string& userId = "me", CallCallback callback = {},
                     std::optional<std::string> target = std::nullopt, bool useCache = true) override;
  void getOfferCode(const std::string& offerId, CallCallback callback = {}, bool useCache = true) override;
  void acceptOffer(const std::string& offerCode, CallCallback callback = {}, bool useCache = true) override;
  void userCompleteOffer(const std::string& offerId, CallCallback callback = {}, bool useCache = true) override;
  void userRewarded(const std::string& offerId, CallCallback callback = {}, bool useCache = true) override;

 private:
  // Not owned: whoever keeps the cluster must stop using it before the service goes away.
  IService& _service;
  std::string _moduleUrl;
};

}  // namespace pelloria::networking
