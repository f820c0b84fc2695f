/*
 * Turns JSON values into the texts the backend exchanges and reads such texts back. The list
 * writers pick a key with itemKey and render fields with valueText; the list readers share
 * parseList, which splits entries on ";" and fields on ",". Date reading is built on digit runs,
 * and createResultData reads codes the way PlatformCallResult does. No state is kept between
 * calls.
 */
#include "core/networking/networkManager/NetworkManagerUtil.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "core/networking/networkManager/BaseEntity.h"
#include "core/networking/networkManager/PlatformCallResult.h"
#include "platform/crypto/Crypto.h"

namespace pelloria::networking {

namespace {

using platform::json::Value;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t digitRun(std::string_view text, std::size_t from) {
  std::size_t end = from;
  while (end < text.size() && isDigit(text[end])) ++end;
  return end - from;
}

// Expects digits only. An empty view leaves the result at 0, as does a run too long for a double,
// since from_chars does not touch the number on failure.
double numberOfDigits(std::string_view digits) {
  double number = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return number;
}

// Keeps empty pieces and returns at least one: "a,,b" gives three, and empty text gives one empty
// piece. The list readers rely on this when they take parts[0] unchecked. The pieces are views
// into the text, so they must not outlive it.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const auto end = text.find(separator, start);
    pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

bool isEmptyValue(const Value& value) { return value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty()); }

// "Key", else "Id", else "SKU": the first that passes the test.
template <class Accept>
const Value* itemKey(const Value& item, Accept accept) {
  // The array order sets the precedence. With a test for non-empty values, {"Key":"","Id":7}
  // yields 7; with a test that accepts everything it yields the empty Key. The returned pointer
  // points into the item and lives no longer than it does.
  for (const char* name : {"Key", "Id", "SKU"}) {
    const auto found = item.find(name);
    if (found != item.end() && accept(*found)) return &*found;
  }
  return nullptr;
}

// One item per non-empty ";"-separated entry, made from the entry's comma-separated fields.
template <class MakeItem>
Value parseList(std::string_view text, MakeItem makeItem) {
  Value items = Value::array();
  for (const auto entry : split(text, ';'))
    if (!entry.empty()) items.push_back(makeItem(split(entry, ',')));
  return items;
}

}  // namespace

// Texts are joined without a separator, so the order of the values is part of the signature: 5 and
// "ab" with key "k" hash "5abk".
std::string NetworkManagerUtil::createSignature(const std::vector<Value>& values, const std::optional<std::string>& key) {
  std::string text;
  for (const auto& value : values) {
    if (value.is_null() || (value.is_string() && value.get_ref<const std::string&>() == "null")) continue;
    text += valueText(value);
  }
  text += key ? *key : std::string("null");
  return platform::crypto::md5Hex(text);
}

// "1000+0200" gives 1000 ms, then 200 / 100 = 2 hours, or 7200000 ms, and so 7201000. Text before
// the first digit is skipped.
std::optional<double> NetworkManagerUtil::msFromServerTime(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && !isDigit(text[start])) ++start;
  if (start == text.size()) return std::nullopt;
  const std::size_t length = digitRun(text, start);
  double ms = numberOfDigits(text.substr(start, length));
  const std::size_t sign = start + length;
  if (sign < text.size() && (text[sign] == '+' || text[sign] == '-')) {
    const std::size_t offsetLength = digitRun(text, sign + 1);
    // A sign without digits behind it is no offset, and the number stands as read.
    if (offsetLength > 0) {
      const double hours = numberOfDigits(text.substr(sign + 1, offsetLength)) / 100;
      ms += (text[sign] == '+' ? 1 : -1) * std::round(hours * 3600000);
    }
  }
  return ms;
}

std::optional<std::string> NetworkManagerUtil::leadingDigits(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && !isDigit(text[start])) ++start;
  if (start == text.size()) return std::nullopt;
  return std::string(text.substr(start, digitRun(text, start)));
}

std::string NetworkManagerUtil::valueText(const Value& value) {
  if (value.is_null()) return {};
  if (value.is_string()) return value.get<std::string>();
  return platform::json::stringify(value);
}

std::string NetworkManagerUtil::percentEncode(std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string encoded;
  // The unsigned type matters: bytes above 127 would otherwise be negative, which isalnum does not
  // allow and which would break the hex index. A space, 0x20, becomes "%20".
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += hex[c >> 4];
      encoded += hex[c & 15];
    }
  }
  return encoded;
}

std::string NetworkManagerUtil::codeReply(int code) { return "{\"ErrorCode\":" + std::to_string(code) + "}"; }

Value NetworkManagerUtil::textOrNull(const std::optional<std::string>& text) { return text ? Value(*text) : Value(); }

std::string NetworkManagerUtil::createResultData(const Value& value) {
  Value reply = {{"ErrorCode", 0}, {"ErrorMessage", "OK"}, {"Result", value}};
  if (value.is_number() || value.is_boolean() || value.is_string()) {
    // A bare scalar is boxed so that Result is a record: 5 becomes {"Value":5}. Lists, records and
    // null stay as they were set above.
    reply["Result"] = Value{{"Value", value}};
  } else if (value.is_object()) {
    const auto& code = BaseEntity::member(value, "error_code");
    // A code that is 0 or unreadable leaves the default 0 in place. The message below is taken
    // over independently of the code.
    if (!code.is_null() && PlatformCallResult::readErrorCode(code) != 0)
      reply["ErrorCode"] = PlatformCallResult::readErrorCode(code);
    const auto& message = BaseEntity::member(value, "error_message");
    if (!message.is_null()) reply["ErrorMessage"] = message;
  }
  return platform::json::stringify(reply);
}

// {"Id":7,"Quantity":2,"SaleKey":"s"} becomes "7,2,s;". Items without a usable key, or with a null
// or zero quantity, are left out. Nothing is escaped, so the fields must not contain "," or ";".
std::string NetworkManagerUtil::serializeKeyQuantitySaleKeyList(const Value& items) {
  std::string text;
  for (const auto& item : items) {
    if (!item.is_object()) continue;
    const Value* key = itemKey(item, [](const Value& v) { return !isEmptyValue(v); });
    const auto& quantity = BaseEntity::member(item, "Quantity");
    if (!key || quantity.is_null() || BaseEntity::parseAsInteger(quantity) == 0) continue;
    text += valueText(*key) + "," + valueText(quantity);
    const auto& saleKey = BaseEntity::member(item, "SaleKey");
    if (!saleKey.is_null()) text += "," + valueText(saleKey);
    text += ";";
  }
  return text;
}

// The quantity comes back as a number, 0 when the field is absent; SaleKey is set only when a
// third field exists. Further fields are ignored.
Value NetworkManagerUtil::deserializeKeyQuantitySaleKeyList(std::string_view text) {
  return parseList(text, [](const std::vector<std::string_view>& parts) {
    Value item = {{"Key", std::string(parts[0])},
                  {"Quantity", parts.size() > 1 ? BaseEntity::parseAsInteger(std::string(parts[1])) : 0}};
    if (parts.size() > 2) item["SaleKey"] = std::string(parts[2]);
    return item;
  });
}

// Less strict than the sale-key form: an empty key or a null or zero quantity is still written, so
// {"Key":"a","Quantity":null} becomes "a,;".
std::string NetworkManagerUtil::serializeKeyAndQuantityList(const Value& items) {
  std::string text;
  for (const auto& item : items) {
    if (!item.is_object()) continue;
    const Value* key = itemKey(item, [](const Value&) { return true; });
    if (!key) continue;
    text += valueText(*key) + "," + valueText(BaseEntity::member(item, "Quantity")) + ";";
  }
  return text;
}

// The quantity stays text here and is not parsed: "a,2" gives "2", "a," gives an empty text and
// "a" alone gives null.
Value NetworkManagerUtil::deserializeKeyAndQuantityList(std::string_view text) {
  return parseList(text, [](const std::vector<std::string_view>& parts) {
    Value item = {{"Key", std::string(parts[0])}};
    item["Quantity"] = parts.size() > 1 ? Value(std::string(parts[1])) : Value();
    return item;
  });
}

// No item is filtered out, so the text has one entry per item, such as "a,3;" for key "a" and
// increment 3.
std::string NetworkManagerUtil::serializeKeyAndIncrementList(const Value& items) {
  std::string text;
  for (const auto& item : items)
    text += valueText(BaseEntity::member(item, "Key")) + "," + valueText(BaseEntity::member(item, "Increment")) + ";";
  return text;
}

bool NetworkManagerUtil::isRelativePath(std::string_view text) {
  // Without "://" the search gives npos and the whole text is examined, so "img/a.png" counts as
  // relative. An "https" scheme contains "http" and does not.
  const auto scheme = text.find("://");
  return text.substr(0, scheme).find("http") == std::string_view::npos;
}

}  // namespace pelloria::networking
