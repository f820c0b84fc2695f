/*
 * Saves one data entry in two stages: the constructor sets the five parameters and notes the key
 * and value for signing, and the settings step adds the timestamp and signature.
 */
#include "core/networking/networkManager/calls/UserPlexaDataSaveNetworkCall.h"

#include "core/networking/networkManager/NetworkManagerUtil.h"
#include "core/networking/networkManager/ServiceParams.h"

namespace pelloria::networking {

namespace {

using platform::json::Value;
constexpr auto textOrNull = NetworkManagerUtil::textOrNull;

// A part of a millisecond is cut off toward zero: 1,500,900 microseconds after the epoch gives
// 1500. A date before the epoch gives a negative number.
Value msOf(const std::optional<std::chrono::system_clock::time_point>& date) {
  if (!date) return nullptr;
  return std::chrono::duration_cast<std::chrono::milliseconds>(date->time_since_epoch()).count();
}

}  // namespace

UserPlexaDataSaveNetworkCall::UserPlexaDataSaveNetworkCall(
    Text key, Text value, std::optional<std::chrono::system_clock::time_point> expirationDate, Text referralUserLogin,
    Text access, CallCallback callback, bool useCachedData, bool preventDuplicateSends)
    : AbstractPlatformNetworkCall(PATH,
                                  {{"key", textOrNull(key)},
                                   {"value", textOrNull(value)},
                                   {"expirationDate", msOf(expirationDate)},
                                   {"referralUserLogin", textOrNull(referralUserLogin)},
                                   {"access", textOrNull(access)}},
                                  std::move(callback), useCachedData, preventDuplicateSends) {
  // Picks the key and the value by position, so the first two parameters above must keep their
  // places.
  _signParams = {paramData()[0].value, paramData()[1].value};
}

void UserPlexaDataSaveNetworkCall::setServiceParams(std::shared_ptr<ServiceParams> settings) {
  // Puts in the authorization key and the user token named by settingParams, ahead of the
  // timestamp and signature.
  AbstractPlatformNetworkCall::setServiceParams(std::move(settings));
  addTimestampAndSignature(_signParams);
}

}  // namespace pelloria::networking
