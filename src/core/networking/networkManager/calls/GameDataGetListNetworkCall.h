#pragma once

#include "core/networking/networkManager/calls/GameDataGetNetworkCall.h"

namespace pelloria::networking {

// Reads several keys of the game's own data in a division; each entry's key and value carry the
// reply's signature.
class GameDataGetListNetworkCall : public AbstractPlatformNetworkCall {
 public:
  GameDataGetListNetworkCall(const std::optional<std::string>& gameDivision, const std::optional<std::string>& keys,
                             CallCallback callback = {}, bool useCachedData = true, bool preventDuplicateSends = true)
      : AbstractPlatformNetworkCall(NetworkCallTypes::LIST_GAME_DATA_BY_KEYS,
                                    GameDataGetNetworkCall::divisionAnd("keys", gameDivision, keys),
                                    std::move(callback), useCachedData, preventDuplicateSends) {}

 protected:
  std::vector<SettingParam> settingParams() const override { return {{"externalGameId", ServiceParams::GAME_KEY}}; }
  std::vector<platform::json::Value> signatureKeys(const platform::json::Value& result) const override {
    return listFieldTexts(result, {"Key", "Value"});
  }
};

}  // namespace pelloria::networking
