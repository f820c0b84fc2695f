/*
 * Describes the request for a single unit, a GET whose one parameter is the item key; the base
 * class sends it and handles the reply.
 */
#pragma once

#include <optional>
#include <string>

#include "core/networking/networkManager/AbstractPlatformNetworkCall.h"
#include "core/networking/networkManager/NetworkManagerUtil.h"

namespace pelloria::networking {

// Reads one purchasable unit by its item key.
class PurchasableUnitGetNetworkCall : public AbstractPlatformNetworkCall {
 public:
  static constexpr const char* PATH = "PurchasableUnit/Get";

  // Explicit, so that an optional text does not silently turn into a network call where one is
  // expected.
  explicit PurchasableUnitGetNetworkCall(std::optional<std::string> key, CallCallback callback = {},
                                         bool useCachedData = true, bool preventDuplicateSends = true)
      : AbstractPlatformNetworkCall(PATH, {{"key", NetworkManagerUtil::textOrNull(key)}}, std::move(callback),
                                    useCachedData, preventDuplicateSends) {}

  std::string requestMethod() const override { return "GET"; }
};

}  // namespace pelloria::networking
