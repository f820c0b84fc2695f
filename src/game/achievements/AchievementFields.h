#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace pelloria {

using AchievementValue = std::variant<bool, double, std::string>;

// The named fields of a trigger's data (the data types of AchievementEvent), as the rules
// read them.
class AchievementFields {
 public:
  // The field, or nothing when the data has none of that name.
  static std::optional<AchievementValue> find(const std::any& data, std::string_view name);
};

}  // namespace pelloria
