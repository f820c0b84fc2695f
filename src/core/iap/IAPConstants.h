#pragma once

namespace pelloria {

class IAPConstants {
 public:
  // Purchases go through the platform store's billing.
  static constexpr int MODE_ONLINE_PROCESSING = 1;
};

}  // namespace pelloria
