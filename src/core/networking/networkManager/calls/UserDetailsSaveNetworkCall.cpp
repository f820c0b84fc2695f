/*
 * Turns a profile into request parameters and keeps a parallel list of values to sign. The
 * constructor derives the second list from the first, so both follow the order laid down in
 * profileParams. The settings step then signs that list and adds the session token.
 */
#include "core/networking/networkManager/calls/UserDetailsSaveNetworkCall.h"

#include "core/networking/networkManager/NetworkManagerUtil.h"
#include "core/networking/networkManager/ServiceParams.h"

namespace pelloria::networking {

namespace {

using platform::json::Value;

constexpr auto textOrNull = NetworkManagerUtil::textOrNull;

// Moving an entry here changes the signing order along with the request.
std::vector<KeyValuePair> profileParams(const UserDetailsSaveNetworkCall::Profile& p) {
  return {KeyValuePair("username", textOrNull(p.username)),   KeyValuePair("fullName", textOrNull(p.fullName)),
          KeyValuePair("firstName", textOrNull(p.firstName)), KeyValuePair("lastName", textOrNull(p.lastName)),
          KeyValuePair("gender", textOrNull(p.gender)),       KeyValuePair("birthday", textOrNull(p.birthday)),
          KeyValuePair("email", textOrNull(p.email)),         KeyValuePair("subscriptionFlag", p.subscriptionFlag),
          KeyValuePair("city", textOrNull(p.city)),           KeyValuePair("state", textOrNull(p.state)),
          KeyValuePair("country", textOrNull(p.country)),     KeyValuePair("localeKey", textOrNull(p.localeKey))};
}

}  // namespace

UserDetailsSaveNetworkCall::UserDetailsSaveNetworkCall(const Profile& profile, CallCallback callback,
                                                       bool useCachedData, bool preventDuplicateSends)
    : AbstractPlatformNetworkCall(PATH, profileParams(profile), std::move(callback), useCachedData,
                                  preventDuplicateSends) {
  // The flag is sent as a number but signed as text: a flag of 1 goes out as 1 and is signed as
  // "1". The other eleven values are signed just as they are sent.
  for (const auto& pair : paramData())
    _signParams.push_back(pair.key() == "subscriptionFlag" ? Value(std::to_string(profile.subscriptionFlag)) : pair.value);
}

void UserDetailsSaveNetworkCall::setServiceParams(std::shared_ptr<ServiceParams> settings) {
  AbstractPlatformNetworkCall::setServiceParams(settings);
  addTimestampAndSignature(_signParams);
  // This class names no settingParams, so the token is added by hand, after the timestamp and
  // signature.
  appendSetting("userAuthToken", ServiceParams::USER_AUTH_TOKEN);
}

}  // namespace pelloria::networking
