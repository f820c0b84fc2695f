#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/networking/networkManager/AbstractPlatformNetworkCall.h"

namespace pelloria::networking {

// Reads several purchasable units: "keys" holds the item keys joined by commas, the empty text
// without a list.
class PurchasableUnitGetListNetworkCall : public AbstractPlatformNetworkCall {
 public:
  static constexpr const char* PATH = "PurchasableUnit/GetList";

  explicit PurchasableUnitGetListNetworkCall(const std::optional<std::vector<std::string>>& keys,
                                             CallCallback callback = {}, bool useCachedData = true,
                                             bool preventDuplicateSends = true);
};

}  // namespace pelloria::networking
