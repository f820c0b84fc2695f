#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"

namespace pelloria::networking {

// Stateless helpers of the backend client: signatures, server dates, value texts, the text forms
// of item lists and the wrapping of a foreign answer into a reply text.
class NetworkManagerUtil {
 public:
  // MD5 in lower-case hex over the values' texts followed by the key; null values and the text
  // "null" add nothing, a missing key signs as "null".
  static std::string createSignature(const std::vector<platform::json::Value>& values,
                                     const std::optional<std::string>& key);

  // Milliseconds from a server date: the first run of digits, shifted by a following "+hhmm" or
  // "-hhmm" read as hhmm / 100 hours. A leading "-" is not read. None without a digit.
  static std::optional<double> msFromServerTime(std::string_view text);
  // The first run of digits only, as the server's clock is read; none without a digit.
  static std::optional<std::string> leadingDigits(std::string_view text);

  // A value as the platform compares it: texts as they are, numbers in their shortest form,
  // booleans as true or false, null as empty text, lists and records as JSON.
  static std::string valueText(const platform::json::Value& value);

  // RFC 3986 percent-encoding: everything but letters, digits and "-._~" is escaped. Serves query
  // names, query values and path segments alike.
  static std::string percentEncode(std::string_view text);

  // The reply text of a call that ends with a code of its own: {"ErrorCode":code}.
  static std::string codeReply(int code);
  // A text as a JSON text, none as JSON null.
  static platform::json::Value textOrNull(const std::optional<std::string>& text);

  static std::string createResultData(const platform::json::Value& value);

  static std::string serializeKeyQuantitySaleKeyList(const platform::json::Value& items);
  static platform::json::Value deserializeKeyQuantitySaleKeyList(std::string_view text);
  static std::string serializeKeyAndQuantityList(const platform::json::Value& items);
  static platform::json::Value deserializeKeyAndQuantityList(std::string_view text);
  static std::string serializeKeyAndIncrementList(const platform::json::Value& items);

  static bool isRelativePath(std::string_view text);
};

}  // namespace pelloria::networking
