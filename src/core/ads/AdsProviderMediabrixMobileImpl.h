#pragma once

#include <optional>
#include <string>

#include "core/ads/IMediabrixProvider.h"

namespace pelloria {

// The MediaBrix provider. On the desktop there is no network SDK to start: it keeps the
// manifest address and the application id it was made with, absent ones included.
class AdsProviderMediabrixMobileImpl : public IMediabrixProvider {
 public:
  AdsProviderMediabrixMobileImpl(std::optional<std::string> baseUrl, std::optional<std::string> appId)
      : _baseUrl(std::move(baseUrl)), _appId(std::move(appId)) {}

  const std::optional<std::string>& baseUrl() const { return _baseUrl; }
  const std::optional<std::string>& appId() const { return _appId; }

 private:
  std::optional<std::string> _baseUrl;
  std::optional<std::string> _appId;
};

}  // namespace pelloria
