/*
 * Describes the request for one category's units as a GET with three caller parameters and the
 * game's key, leaving sending and reply handling to the base class.
 */
#pragma once

#include <optional>
#include <string>

#include "core/networking/networkManager/AbstractPlatformNetworkCall.h"
#include "core/networking/networkManager/NetworkManagerUtil.h"
#include "core/networking/networkManager/ServiceParams.h"

namespace pelloria::networking {

// Reads the purchasable units of a category of the game.
class PurchasableUnitGetListByCategoryKeyNetworkCall : public AbstractPlatformNetworkCall {
 public:
  static constexpr const char* PATH = "PurchasableUnit/GetListByCategoryKey";

  // The filter is an optional text and so has an unset state, which the plain flag "recursive"
  // lacks; that flag is sent even when false.
  PurchasableUnitGetListByCategoryKeyNetworkCall(std::optional<std::string> categoryKey, bool recursive,
                                                 std::optional<std::string> isFreeFilter, CallCallback callback = {},
                                                 bool useCachedData = true, bool preventDuplicateSends = true)
      : AbstractPlatformNetworkCall(PATH,
                                    {{"categoryKey", NetworkManagerUtil::textOrNull(categoryKey)},
                                     {"recursive", recursive},
                                     {"isFreeFilter", NetworkManagerUtil::textOrNull(isFreeFilter)}},
                                    std::move(callback), useCachedData, preventDuplicateSends) {}

  std::string requestMethod() const override { return "GET"; }

 protected:
  // The game comes from the service settings, not from the caller, so one call object serves
  // whichever game is configured.
  std::vector<SettingParam> settingParams() const override { return {{"externalGameId", ServiceParams::GAME_KEY}}; }
};

}  // namespace pelloria::networking
