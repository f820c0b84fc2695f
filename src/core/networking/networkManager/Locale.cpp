/*
 * Fills a locale from its JSON record; fields that are missing reset to 0 or none, leaving no old
 * values.
 */
#include "core/networking/networkManager/Locale.h"

namespace pelloria::networking {

void Locale::deserializeObject(const platform::json::Value& data) {
  localeId = parseAsInteger(member(data, "LocaleId"));
  key = parseAsString(member(data, "Key"));
  nativeName = parseAsString(member(data, "NativeName"));
  englishName = parseAsString(member(data, "EnglishName"));
}

}  // namespace pelloria::networking
