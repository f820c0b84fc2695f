/*
 * Describes a GET request for a single test, named by its key; no player setting is added, so the
 * request is not tied to a session.
 */
#pragma once

#include <optional>
#include <string>

#include "core/networking/networkManager/AbstractPlatformNetworkCall.h"
#include "core/networking/networkManager/NetworkCallTypes.h"
#include "core/networking/networkManager/NetworkManagerUtil.h"

namespace pelloria::networking {

// Reads one A/B test by its key.
class ABTestGetNetworkCall : public AbstractPlatformNetworkCall {
 public:
  // A key that is not given goes into the parameters as JSON null and not as an empty text.
  explicit ABTestGetNetworkCall(const std::optional<std::string>& key, CallCallback callback = {},
                                bool useCachedData = true, bool preventDuplicateSends = true)
      : AbstractPlatformNetworkCall(NetworkCallTypes::AB_TEST_GET, {{"key", NetworkManagerUtil::textOrNull(key)}},
                                    std::move(callback), useCachedData, preventDuplicateSends) {}

  std::string requestMethod() const override { return "GET"; }
};

}  // namespace pelloria::networking
