#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/plexa/InventoryItemEntity.h"
#include "core/plexa/InventoryPackEntity.h"
#include "platform/json/Json.h"

namespace pelloria {

// Reading the hosting page's messages and records, and the page's text escaping.
class RequestHelper {
 public:
  // name=value pieces joined by "&", nothing unescaped; a piece without "=" has no value, a
  // later key replaces an earlier one. None for none.
  static std::optional<std::map<std::string, std::optional<std::string>, std::less<>>> parseServerMessage(
      const std::optional<std::string>& text);
  // The unescaped text read as JSON; null for none and for any failure.
  static platform::json::Value parseCallBack(const std::optional<std::string>& text);

  static InventoryItemEntity fetchInventoryItem(const platform::json::Value& item);
  static InventoryPackEntity fetchInventoryPack(const platform::json::Value& pack);

  // The page's escape and unescape (ECMA-262 Annex B) over UTF-8 text: letters, digits and
  // "@*_+-./" stay, other UTF-16 units below 256 become %XX, the rest %uXXXX. Unescaping leaves a
  // broken escape as it is.
  static std::string escape(std::string_view text);
  static std::string unescape(std::string_view text);

  // A member's value as an integer: a number, or the leading integer of a text; else 0.
  static std::int32_t integerOf(const platform::json::Value& value);
  // A member's value as text: a text as it is, none as empty, anything else as its JSON.
  static std::string textOf(const platform::json::Value& value);
};

}  // namespace pelloria
