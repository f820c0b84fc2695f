/*
 * Sets out the store operations: looking up purchasable units, buying, claiming free items and
 * checking promo codes. Outcomes arrive through the callback, as no operation returns a value. The
 * defaults are part of the contract: they are bound by the type the caller holds, so changing one
 * here changes callers going through this interface once they are recompiled.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/networking/networkManager/CallCallback.h"
#include "core/networking/networkManager/clusters/ICallsCluster.h"

namespace pelloria::networking {

// The platform store. The first argument of most operations sends the call with the open batch;
// the buys and promo-code checks default to neither the cache nor duplicate checks, the page
// purchase and the external buy always run at once.
class IStoreCluster : public ICallsCluster {
 public:
  using Text = std::optional<std::string>;

  virtual void callPurchasableUnitGetListByCategoryKey(bool batch, Text categoryKey, bool recursive,
                                                       Text isFreeFilter, CallCallback callback = {},
                                                       bool useCachedData = true,
                                                       bool preventDuplicateSends = true) = 0;
  // A missing list and an empty list are different values here, and a caller can pass either one.
  virtual void callPurchasableUnitGetList(bool batch, std::optional<std::vector<std::string>> keys,
                                          CallCallback callback = {}, bool useCachedData = true,
                                          bool preventDuplicateSends = true) = 0;
  // The discount list comes before the callback, so a caller with a callback but no discounts must
  // still pass std::nullopt in its place.
  virtual void callStoreBuy(bool batch, Text keyQuantitySaleKeyList, Text paymentKey, std::int32_t totalPrice,
                            Text transactionType, Text transactionComment, Text discountTypeKeyList = std::nullopt,
                            CallCallback callback = {}, bool useCachedData = false,
                            bool preventDuplicateSends = false) = 0;
  virtual void callStoreGetFree(bool batch, Text keyAndQuantityList, Text transactionType, Text transactionComment,
                                CallCallback callback = {}, bool useCachedData = true,
                                bool preventDuplicateSends = true) = 0;
  virtual void callPurchasableUnitGetNetworkCall(bool batch, Text key, CallCallback callback = {},
                                                 bool useCachedData = true, bool preventDuplicateSends = true) = 0;
  // Takes plain strings, so an absent text is "" and not std::nullopt, and has no cache or
  // duplicate flags. With only a key given, quantity, quantityMin and quantityMax are all 1 and
  // the other texts are empty. The callback stands before the quantity, so ordering 3 units
  // without a callback is written as key, sale key, {}, 3.
  virtual void callPurchaseItem(std::string key, std::string saleKey = "", CallCallback callback = {},
                                std::int32_t quantity = 1, std::string transactionType = "",
                                std::string transactionComment = "", std::int32_t quantityMin = 1,
                                std::int32_t quantityMax = 1, std::string pricepointId = "",
                                std::string userLocale = "") = 0;
  // Has the arguments of callStoreBuy minus the leading batch flag, so there is no way to ask for
  // batching here.
  virtual void callStoreBuyExternal(Text keyQuantitySaleKeyList, Text paymentKey, std::int32_t totalPrice,
                                    Text transactionType, Text transactionComment,
                                    Text discountTypeKeyList = std::nullopt, CallCallback callback = {},
                                    bool useCachedData = false, bool preventDuplicateSends = false) = 0;
  // Shares its parameter list with the internal check below, so choosing the wrong one of the two
  // is not caught by the compiler.
  virtual void callStorePromoCodeValidateExternalNetworkCall(bool batch, Text keyQuantitySaleKeyList, Text currencyKey,
                                                             Text promoCodeKey, CallCallback callback = {},
                                                             bool useCachedData = false,
                                                             bool preventDuplicateSends = false) = 0;
  virtual void callStorePromoCodeValidateInternalNetworkCall(bool batch, Text keyQuantitySaleKeyList, Text currencyKey,
                                                             Text promoCodeKey, CallCallback callback = {},
                                                             bool useCachedData = false,
                                                             bool preventDuplicateSends = false) = 0;
};

}  // namespace pelloria::networking
