/*
 * Converts a stored variant to a boolean or a 32-bit integer by visiting whichever alternative it
 * currently holds.
 */
#include "core/storage/StoredValue.h"

#include <string>
#include <type_traits>

#include "platform/xml/Number.h"

namespace pelloria {

bool StoredValue::asBoolean(const StorageValue& value) {
  return std::visit(
      [](const auto& v) -> bool {
        using T = std::decay_t<decltype(v)>;
        // Any non-empty text is true, so "0" and "false" are true as well. NaN never equals
        // itself, so v == v turns it into false.
        if constexpr (std::is_same_v<T, std::string>) return !v.empty();
        else if constexpr (std::is_same_v<T, double>) return v != 0 && v == v;
        else return v != 0;
      },
      value);
}

std::int32_t StoredValue::asInteger(const StorageValue& value) {
  return std::visit(
      [](const auto& v) -> std::int32_t {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) return platform::number::int32FromText(v);
        else return platform::number::toInt32(static_cast<double>(v));
      },
      value);
}

}  // namespace pelloria
