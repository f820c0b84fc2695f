/*
 * Builds the parameters that the single and the list read of game data have in common, so both
 * resolve a missing division alike.
 */
#include "core/networking/networkManager/calls/GameDataGetNetworkCall.h"

#include "core/networking/networkManager/NetworkManagerUtil.h"

namespace pelloria::networking {

std::string GameDataGetNetworkCall::division(const std::optional<std::string>& gameDivision) {
  // The optional is tested before it is read; "eu" stays "eu", while nullopt and the empty text
  // become "default".
  return gameDivision && !gameDivision->empty() ? *gameDivision : "default";
}

std::vector<KeyValuePair> GameDataGetNetworkCall::divisionAnd(const char* name,
                                                              const std::optional<std::string>& gameDivision,
                                                              const std::optional<std::string>& value) {
  return {{"gameDivision", division(gameDivision)}, {name, NetworkManagerUtil::textOrNull(value)}};
}

}  // namespace pelloria::networking
