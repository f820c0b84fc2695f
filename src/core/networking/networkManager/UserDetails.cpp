/*
 * Fills a player's profile from the platform's answer and releases parts of it on destroy. Reading
 * goes through BaseEntity's member and parse helpers, field by field.
 */
#include "core/networking/networkManager/UserDetails.h"

#include "core/networking/networkManager/Locale.h"

namespace pelloria::networking {

// Assigns each field it reads anew, so a second answer leaves none of their old values behind. The
// constructor calls it too, and there this class's version runs even for a derived object.
void UserDetails::deserializeObject(const platform::json::Value& data) {
  userId = parseAsInteger(member(data, "UserId"));
  username = parseAsString(member(data, "Username"));
  login = parseAsString(member(data, "Login"));
  fullName = parseAsString(member(data, "FullName"));
  firstName = parseAsString(member(data, "FirstName"));
  lastName = parseAsString(member(data, "LastName"));
  gender = parseAsString(member(data, "Gender"));
  birthday = parseAsString(member(data, "Birthday"));
  email = parseAsString(member(data, "Email"));
  subscriptionFlag = parseAsInteger(member(data, "SubscriptionFlag"));
  city = parseAsString(member(data, "City"));
  state = parseAsString(member(data, "State"));
  country = parseAsString(member(data, "Country"));
  dateEntered = parseAsUnixData(member(data, "DateEntered"));
  dateChanged = parseAsUnixData(member(data, "DateChanged"));
  localeKey = parseAsString(member(data, "LocaleKey"));
  // Only the locale's key and id are read; the locale pointer is left as it was.
  localeId = parseAsInteger(member(data, "LocaleId"));
}

// Resets the two dates before the base's own cleanup; the texts and ids are not cleared here.
void UserDetails::destroy() {
  dateEntered.reset();
  dateChanged.reset();
  BaseEntity::destroy();
}

}  // namespace pelloria::networking
