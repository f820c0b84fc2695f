/*
 * Prepares a points save in two stages: the constructor sets the parameters and notes the values
 * to sign, and the settings step adds the timestamp and signature.
 */
#include "core/networking/networkManager/calls/UniversalLeaderboardSavePointsNetworkCall.h"

#include "core/networking/networkManager/NetworkCallTypes.h"
#include "core/networking/networkManager/NetworkManagerUtil.h"
#include "core/networking/networkManager/ServiceParams.h"

namespace pelloria::networking {

UniversalLeaderboardSavePointsNetworkCall::UniversalLeaderboardSavePointsNetworkCall(
    const std::optional<std::string>& leaderboardKey, double value, bool isReplaceValue, CallCallback callback,
    bool useCachedData, bool preventDuplicateSends)
    : AbstractPlatformNetworkCall(NetworkCallTypes::UNIVERSAL_LEADERBOARD_POINTS_SAVE,
                                  {{"leaderboardKey", NetworkManagerUtil::textOrNull(leaderboardKey)},
                                   {"value", value},
                                   {"isReplaceValue", isReplaceValue}},
                                  std::move(callback), useCachedData, preventDuplicateSends) {
  // Keeps the number and the flag in their own types and in this order: saving 12.5 with
  // replacement notes 12.5 and true.
  _signParams = {value, isReplaceValue};
}

void UniversalLeaderboardSavePointsNetworkCall::setServiceParams(std::shared_ptr<ServiceParams> settings) {
  AbstractPlatformNetworkCall::setServiceParams(std::move(settings));
  // Follows the common step, so the session token is set before the timestamp and signature go in.
  addTimestampAndSignature(_signParams);
}

}  // namespace pelloria::networking
