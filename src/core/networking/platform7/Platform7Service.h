#pragma once

#include "core/networking/platform7/AbstractPlatform7Service.h"
#include "core/networking/platform7/IPlatform7Service.h"

namespace pelloria::networking {

// Offers of the platform-7 API: each settings bag set makes a new offer cluster on its
// "offerModuleUrl"; a caller that kept the earlier cluster keeps the earlier address.
class Platform7Service : public AbstractPlatform7Service<IPlatform7Service> {
 public:
  using AbstractPlatform7Service::AbstractPlatform7Service;

  void setServiceParams(std::shared_ptr<ServiceParams> settings) override;
  std::shared_ptr<IOfferCluster> offer() const override { return _offer; }

 private:
  std::shared_ptr<IOfferCluster> _offer;
};

}  // namespace pelloria::networking
