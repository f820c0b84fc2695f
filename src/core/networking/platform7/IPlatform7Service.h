#pragma once

#include <memory>

#include "core/networking/IService.h"

namespace pelloria::networking {

class IOfferCluster;

// The platform-7 API's offer module; the cluster is null until the settings are set.
class IPlatform7Service : public IService {
 public:
  virtual std::shared_ptr<IOfferCluster> offer() const = 0;
  virtual void destroy() = 0;
};

}  // namespace pelloria::networking
