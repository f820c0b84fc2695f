/*
 * Sends a leaderboard value in two stages. The constructor fixes the parameters and keeps the
 * values to be signed; setServiceParams() later adds the timestamp and signature, so it has to run
 * before the call is sent.
 */
#include "core/networking/networkManager/calls/GameLeaderboardSaveNetworkCall.h"

#include "core/networking/networkManager/NetworkManagerUtil.h"
#include "core/networking/networkManager/ServiceParams.h"
#include "core/networking/networkManager/calls/GameDataGetNetworkCall.h"

namespace pelloria::networking {

GameLeaderboardSaveNetworkCall::GameLeaderboardSaveNetworkCall(const std::optional<std::string>& gameKey,
                                                               const std::optional<std::string>& gameDivision,
                                                               double value, bool isReplaceValue, CallCallback callback,
                                                               bool useCachedData, bool preventDuplicateSends)
    : AbstractPlatformNetworkCall(PATH,
                                  {{"gameKey", NetworkManagerUtil::textOrNull(gameKey)},
                                   {"gameDivision", GameDataGetNetworkCall::division(gameDivision)},
                                   {"value", value},
                                   {"isReplaceValue", isReplaceValue}},
                                  std::move(callback), useCachedData, preventDuplicateSends) {
  // Kept in the order in which they are handed to signing: the value, then the flag. A change to
  // either parameter above has to be made here as well.
  _signParams = {value, isReplaceValue};
}

void GameLeaderboardSaveNetworkCall::setServiceParams(std::shared_ptr<ServiceParams> settings) {
  AbstractPlatformNetworkCall::setServiceParams(std::move(settings));
  // Comes after the base call, because the settings are not there before it.
  addTimestampAndSignature(_signParams);
}

}  // namespace pelloria::networking
