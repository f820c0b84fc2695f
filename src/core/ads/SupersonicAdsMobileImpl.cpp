#include "core/ads/SupersonicAdsMobileImpl.h"

namespace pelloria {

void SupersonicAdsMobileImpl::init(std::string appKey, std::string userId, std::optional<Parameters> rewardedParams) {
  _appKey = std::move(appKey);
  _userId = std::move(userId);
  _rewardedParams = std::move(rewardedParams);
}

}  // namespace pelloria
