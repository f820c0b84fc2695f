#pragma once

#include <optional>
#include <string>

#include "core/networking/networkManager/AbstractPlatformNetworkCall.h"
#include "core/networking/networkManager/NetworkCallTypes.h"
#include "core/networking/networkManager/ServiceParams.h"

namespace pelloria::networking {

// Reads one key of the game's own data in a division ("default" when none is named); the
// entry's key and value carry the reply's signature.
class GameDataGetNetworkCall : public AbstractPlatformNetworkCall {
 public:
  GameDataGetNetworkCall(const std::optional<std::string>& gameDivision, const std::optional<std::string>& key,
                         CallCallback callback = {}, bool useCachedData = true, bool preventDuplicateSends = true)
      : AbstractPlatformNetworkCall(NetworkCallTypes::LOAD_GAME_DATA, divisionAnd("key", gameDivision, key),
                                    std::move(callback), useCachedData, preventDuplicateSends) {}

  std::string requestMethod() const override { return "GET"; }

  // "gameDivision" ("default" for none or the empty text), then the named value.
  static std::vector<KeyValuePair> divisionAnd(const char* name, const std::optional<std::string>& gameDivision,
                                               const std::optional<std::string>& value);
  static std::string division(const std::optional<std::string>& gameDivision);

 protected:
  std::vector<SettingParam> settingParams() const override { return {{"externalGameId", ServiceParams::GAME_KEY}}; }
  std::vector<platform::json::Value> signatureKeys(const platform::json::Value& result) const override {
    return fieldTexts(result, {"Key", "Value"});
  }
};

}  // namespace pelloria::networking
