#pragma once

#include <span>
#include <string_view>

namespace pelloria::platform {

// One named float property of a display class as the tween engine reads and writes it. Each
// class keeps a table of them; the lookups below serve every table.
template <typename Object>
struct TweenProperty {
  std::string_view name;
  float (*get)(Object&);
  void (*set)(Object&, float);

  static const TweenProperty* find(std::span<const TweenProperty> table, std::string_view name) {
    for (const auto& property : table)
      if (property.name == name) return &property;
    return nullptr;
  }

  // False when the table has no such property.
  static bool read(std::span<const TweenProperty> table, std::string_view name, Object& object, float& value) {
    const TweenProperty* property = find(table, name);
    if (property) value = property->get(object);
    return property != nullptr;
  }

  static bool write(std::span<const TweenProperty> table, std::string_view name, Object& object, float value) {
    const TweenProperty* property = find(table, name);
    if (property) property->set(object, value);
    return property != nullptr;
  }
};

}  // namespace pelloria::platform
