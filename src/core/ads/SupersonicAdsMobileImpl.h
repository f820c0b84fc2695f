#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/ads/ISupersonicAdsProvider.h"

namespace pelloria {

// The Supersonic provider. On the desktop there is no network SDK to start: it keeps the
// application key and the user id it was started with.
class SupersonicAdsMobileImpl : public ISupersonicAdsProvider {
 public:
  using Parameters = std::map<std::string, std::string>;

  void init(std::string appKey, std::string userId, std::optional<Parameters> rewardedParams = std::nullopt);

  const std::string& appKey() const { return _appKey; }
  const std::string& userId() const { return _userId; }

 private:
  std::string _appKey;
  std::string _userId;
  std::optional<Parameters> _rewardedParams;
};

}  // namespace pelloria
