/*
 * Declares the profile save together with the record its caller fills in, which the constructor
 * reads and does not keep.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/networking/networkManager/AbstractPlatformNetworkCall.h"

namespace pelloria::networking {

// Saves the player's platform profile, signed over its fields and the timestamp.
class UserDetailsSaveNetworkCall : public AbstractPlatformNetworkCall {
 public:
  static constexpr const char* PATH = "User/Details/Save";

  using Text = std::optional<std::string>;
  struct Profile {
    Text username, fullName, firstName, lastName, gender, birthday, email;
    // Has no none state: left alone it is sent as 0, whereas an unset text goes in as null.
    std::int64_t subscriptionFlag = 0;
    Text city, state, country, localeKey;
  };

  explicit UserDetailsSaveNetworkCall(const Profile& profile, CallCallback callback = {}, bool useCachedData = true,
                                      bool preventDuplicateSends = true);

  // Marks a write, so the save reaches the platform even though useCachedData defaults to true.
  bool writes() const override { return true; }
  void setServiceParams(std::shared_ptr<ServiceParams> settings) override;
};

}  // namespace pelloria::networking
