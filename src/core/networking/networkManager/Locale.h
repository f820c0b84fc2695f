/*
 * Holds one locale as plain fields, filled on construction or by a later deserializeObject call.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/networking/networkManager/BaseEntity.h"

namespace pelloria::networking {

// A platform locale record.
class Locale : public BaseEntity {
 public:
  // With no argument the record is null, so localeId is 0 and the texts are none.
  explicit Locale(const platform::json::Value& data = nullptr) { deserializeObject(data); }

  void deserializeObject(const platform::json::Value& data) override;

  std::int64_t localeId = 0;
  std::optional<std::string> key;
  std::optional<std::string> nativeName;
  std::optional<std::string> englishName;
};

}  // namespace pelloria::networking
