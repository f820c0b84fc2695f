#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/networking/networkManager/BaseEntity.h"

namespace pelloria::networking {

class Locale;

// A player's platform profile, read from one answer object (null leaves every field empty).
class UserDetails : public BaseEntity {
 public:
  explicit UserDetails(const platform::json::Value& data = nullptr) { deserializeObject(data); }

  void deserializeObject(const platform::json::Value& data) override;
  void destroy() override;

  bool isSubscribed() const { return subscriptionFlag != 0; }

  std::int64_t userId = 0;
  std::optional<std::string> username;
  std::optional<std::string> login;
  std::optional<std::string> fullName;
  std::optional<std::string> firstName;
  std::optional<std::string> lastName;
  std::optional<std::string> gender;
  std::optional<std::string> birthday;
  std::optional<std::string> email;
  std::int64_t subscriptionFlag = 0;
  std::optional<std::string> city;
  std::optional<std::string> state;
  std::optional<std::string> country;
  std::optional<double> dateEntered;  // milliseconds since the epoch
  std::optional<double> dateChanged;
  std::optional<std::string> localeKey;
  std::int64_t localeId = 0;
  std::shared_ptr<Locale> locale;  // the answer does not carry it
};

}  // namespace pelloria::networking
