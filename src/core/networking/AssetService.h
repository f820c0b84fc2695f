#pragma once

#include "core/networking/BaseNetworkService.h"
#include "core/networking/IAssetService.h"

namespace pelloria::networking {

// Nothing calls the asset service: it is a base network service and no more.
class AssetService : public BaseNetworkService, public IAssetService {
 public:
  using BaseNetworkService::BaseNetworkService;
};

}  // namespace pelloria::networking
