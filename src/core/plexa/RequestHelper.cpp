/*
 * Translates between the hosting page's text and the program's types. escape and unescape convert
 * UTF-8 to and from the %XX and %uXXXX form of JavaScript's escape, working through UTF-16 units,
 * and parseCallBack unescapes its text before parsing it as JSON. integerOf and textOf read
 * loosely typed values; the inventory readers are built on them, so a missing or oddly typed field
 * does not stop an item from being read.
 */
#include "core/plexa/RequestHelper.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "platform/json/Utf8.h"

namespace pelloria {

namespace {

using platform::json::Value;

// Yields a shared null for a missing name or a record that is no object, so callers need no
// checks. Otherwise the reference points into record and lives only as long as it does.
const Value& member(const Value& record, const char* name) {
  static const Value none;
  if (!record.is_object()) return none;
  const auto found = record.find(name);
  return found == record.end() ? none : *found;
}

// A plus sign stays as it is in both directions; it does not stand for a space as in form
// encoding.
bool staysUnescaped(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '@' || c == '*' ||
         c == '_' || c == '+' || c == '-' || c == '.' || c == '/';
}

// The UTF-16 units of a character, as the page's strings hold it.
template <class Take>
void forEachUnit(char32_t c, Take take) {
  if (c < 0x10000) return take(static_cast<char16_t>(c));
  // U+1F600 less 0x10000 is 0xF600: the upper bits, 0x3D, give D83D and the low ten, 0x200, give
  // DE00.
  take(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
  take(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
}

void appendHex(std::string& out, unsigned value, int digits) {
  static constexpr char hex[] = "0123456789ABCDEF";
  // Goes from the highest digit down and keeps leading zeros: four digits use the shifts 12, 8, 4
  // and 0.
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += hex[(value >> shift) & 15];
}

// U+00E9 becomes %E9 and U+20AC becomes %u20AC; the digits are the UTF-16 unit, not UTF-8 bytes.
void appendUnit(std::string& out, char16_t unit) {
  if (staysUnescaped(unit)) {
    out += static_cast<char>(unit);
  } else if (unit < 256) {
    out += '%';
    appendHex(out, unit, 2);
  } else {
    out += "%u";
    appendHex(out, unit, 4);
  }
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of count hex digits at i, or -1 when any is missing or not hex.
long hexAt(std::string_view text, std::size_t i, std::size_t count) {
  if (i + count > text.size()) return -1;
  long value = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const int digit = hexDigit(text[i + k]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+20AC takes this branch and becomes the bytes E2 82 AC.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// UTF-16 units back to UTF-8; a surrogate without its partner reads as the replacement character.
std::string utf8Of(const std::vector<char16_t>& units) {
  std::string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char32_t unit = units[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      // The increment steps onto the low surrogate, so the loop does not visit it again. D83D DE00
      // gives 0x10000 + 0xF400 + 0x200, which is 0x1F600.
      appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00));
    } else {
      appendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? platform::Utf8::REPLACEMENT : unit);
    }
  }
  return out;
}

// An address of the form "//host/..." gets the page's own scheme, http.
std::string absoluteAddress(const std::string& address) {
  if (address.find(':') == std::string::npos) return "http:" + address;
  return address;
}

}  // namespace

// "a=1&b&c=" gives a the text "1", b no value and c an empty text. A repeated name keeps its last
// value, and an empty input gives one entry with an empty name.
std::optional<std::map<std::string, std::optional<std::string>, std::less<>>> RequestHelper::parseServerMessage(
    const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::map<std::string, std::optional<std::string>, std::less<>> message;
  std::string_view rest = *text;
  while (true) {
    const auto amp = rest.find('&');
    const std::string_view piece = rest.substr(0, amp);
    const auto eq = piece.find('=');
    std::optional<std::string> value;
    // Without a second "=" the count becomes huge and substr cuts it at the end of the piece;
    // "k=v=w" gives "v".
    if (eq != std::string_view::npos) value = std::string(piece.substr(eq + 1, piece.find('=', eq + 1) - eq - 1));
    message[std::string(piece.substr(0, eq))] = std::move(value);
    // Has to come before the removal: npos + 1 wraps to 0, so nothing would be removed and the
    // loop would never end.
    if (amp == std::string_view::npos) return message;
    rest.remove_prefix(amp + 1);
  }
}

// Absent text and text that does not parse both come back as null, so callers need only test the
// type.
Value RequestHelper::parseCallBack(const std::optional<std::string>& text) {
  if (!text) return nullptr;
  auto parsed = platform::json::parse(unescape(*text));
  return parsed.ok() ? std::move(*parsed.value) : Value();
}

std::int32_t RequestHelper::integerOf(const Value& value) {
  if (value.is_number()) {
    const double number = value.get<double>();
    // The cast drops the fraction, so 3.9 gives 3; infinity and NaN have no integer to be cast to.
    return std::isfinite(number) ? static_cast<std::int32_t>(number) : 0;
  }
  if (!value.is_string()) return value.is_boolean() && value.get<bool>() ? 1 : 0;
  const auto& text = value.get_ref<const std::string&>();
  std::int32_t number = 0;
  // Reads leading digits only: "12abc" gives 12, while "abc", an empty text or a number out of
  // range leaves 0.
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

std::string RequestHelper::textOf(const Value& value) {
  if (value.is_null()) return {};
  if (value.is_string()) return value.get<std::string>();
  return platform::json::stringify(value);
}

InventoryItemEntity RequestHelper::fetchInventoryItem(const Value& item) {
  InventoryItemEntity entity;
  entity.key = textOf(member(item, "key"));
  const Value& category = member(item, "category");
  // Accepts the boolean or the exact text "true"; 1 and "True" both read as false.
  entity.category = category.is_boolean() ? category.get<bool>() : textOf(category) == "true";
  entity.imgUrl = textOf(member(item, "imgUrl"));
  entity.quantity = integerOf(member(item, "quantity"));
  entity.description = textOf(member(item, "description"));
  return entity;
}

InventoryPackEntity RequestHelper::fetchInventoryPack(const Value& pack) {
  InventoryPackEntity entity;
  entity.key = textOf(member(pack, "key"));
  // Null is tested first, because textOf would turn a missing category into an empty text instead
  // of none.
  if (const Value& category = member(pack, "category"); !category.is_null()) entity.category = textOf(category);
  entity.description = textOf(member(pack, "description"));
  entity.price = textOf(member(pack, "price"));
  entity.sale = member(pack, "sale");
  entity.imgUrl = absoluteAddress(textOf(member(pack, "imageUrl")));
  if (const Value& items = member(pack, "catalogItem"); items.is_array())
    for (const auto& item : items) entity.catalogItem.push_back(fetchInventoryItem(item));
  return entity;
}

std::string RequestHelper::escape(std::string_view text) {
  std::string out;
  // The loop has no step of its own; Utf8::next moves i past the character it reads.
  for (std::size_t i = 0; i < text.size();) {
    forEachUnit(platform::Utf8::next(text, i), [&](char16_t unit) { appendUnit(out, unit); });
  }
  return out;
}

std::string RequestHelper::unescape(std::string_view text) {
  // Units are gathered before conversion because a character above U+FFFF arrives as two escapes,
  // such as %uD83D%uDE00, that only make sense together.
  std::vector<char16_t> units;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '%') {
      if (const long wide = text.size() > i + 1 && text[i + 1] == 'u' ? hexAt(text, i + 2, 4) : -1; wide >= 0) {
        units.push_back(static_cast<char16_t>(wide));
        i += 6;
        continue;
      }
      if (const long narrow = hexAt(text, i + 1, 2); narrow >= 0) {
        units.push_back(static_cast<char16_t>(narrow));
        i += 3;
        continue;
      }
    }
    // A "%" without valid digits after it ends up here and stays literal, so "50%" comes back
    // unchanged.
    forEachUnit(platform::Utf8::next(text, i), [&](char16_t unit) { units.push_back(unit); });
  }
  return utf8Of(units);
}

}  // namespace pelloria
