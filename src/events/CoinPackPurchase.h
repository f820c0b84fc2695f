#pragma once

#include <array>
#include <optional>
#include <string>

namespace pelloria {

// The coin packs the shop sells and the three outcomes of buying one, sent on the bus's display
// channel by the purchase director; the screens read them without knowing the director.
struct CoinPackPurchase {
  static constexpr const char* STORE_ITEM_COINPACK_PREFIX = "pelloria.storeitem.coinpack_";
  static constexpr const char* STORE_ITEM_COINPACK_01 = "pelloria.storeitem.coinpack_01";
  static constexpr const char* STORE_ITEM_COINPACK_02 = "pelloria.storeitem.coinpack_02";
  static constexpr const char* STORE_ITEM_COINPACK_03 = "pelloria.storeitem.coinpack_03";
  static constexpr const char* STORE_ITEM_COINPACK_04 = "pelloria.storeitem.coinpack_04";
  static constexpr std::array<const char*, 4> STORE_ITEM_COINPACKS = {
      STORE_ITEM_COINPACK_01, STORE_ITEM_COINPACK_02, STORE_ITEM_COINPACK_03, STORE_ITEM_COINPACK_04};

  static constexpr const char* BUY_ITEM_REQUESTED = "BUY_COINS_FOR_REAL_MONEY_REQUESTED";
  static constexpr const char* BUY_ITEM_CONFIRMED = "BUY_COINS_FOR_REAL_MONEY_CONFIRMED";
  static constexpr const char* BUY_ITEM_FAILED = "BUY_COINS_FOR_REAL_MONEY_FAILED";
  static constexpr const char* BUY_ITEM_CANCELED = "BUY_COINS_FOR_REAL_MONEY_CANCELED";
  static constexpr const char* PURCHASE_FAILED_TYPE = "event.iap.purchaseFailed";
  // The type of a failure whose pack was bought but could not be consumed yet: it stays owned
  // and is credited once a later consumption goes through.
  static constexpr const char* CONSUMING_FAILED_TYPE = "event.iap.consumingFailed";

  // Data of the three outcomes. "id" is the store item id, none when a failure names no item,
  // or the error text after a failed load of the owned items; "type" only after a failed
  // purchase or consumption; "orderId" the store's order of a confirmed pack.
  struct Outcome {
    std::optional<std::string> id;
    std::optional<std::string> type;
    std::optional<std::string> orderId = std::nullopt;
  };

  // The pack's index (0 to 3) for a store item id, none for any other text.
  static std::optional<int> coinPackIndex(const std::optional<std::string>& id) {
    if (!id) return std::nullopt;
    for (int i = 0; i < static_cast<int>(STORE_ITEM_COINPACKS.size()); ++i)
      if (*id == STORE_ITEM_COINPACKS[i]) return i;
    return std::nullopt;
  }
};

}  // namespace pelloria
