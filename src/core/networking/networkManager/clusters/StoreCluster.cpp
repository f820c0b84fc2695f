/*
 * Turns store requests into new shared call objects. Operations with a batch flag go through the
 * inherited hand, which picks batchCall or executeCall; the page purchase and the external buy
 * skip it and go straight to executeCall. The two promo-code checks share one template that varies
 * only the call type. Prices, quantities and keys are passed on unchecked, and parameters that are
 * moved must not be read afterwards.
 */
#include "core/networking/networkManager/clusters/StoreCluster.h"

#include <utility>

#include "core/networking/networkManager/calls/PurchasableUnitGetListByCategoryKeyNetworkCall.h"
#include "core/networking/networkManager/calls/PurchasableUnitGetListNetworkCall.h"
#include "core/networking/networkManager/calls/PurchasableUnitGetNetworkCall.h"
#include "core/networking/networkManager/calls/PurchaseItemNetworkCall.h"
#include "core/networking/networkManager/calls/StoreBuyExternalNetworkCall.h"
#include "core/networking/networkManager/calls/StoreBuyNetworkCall.h"
#include "core/networking/networkManager/calls/StoreGetFreeNetworkCall.h"
#include "core/networking/networkManager/calls/StorePromoCodeValidateInternalNetworkCall.h"

namespace pelloria::networking {

using std::make_shared;
using std::move;

// The free filter is a Text and not a bool, so it can also be absent; it is passed on without
// being interpreted.
void StoreCluster::callPurchasableUnitGetListByCategoryKey(bool batch, Text categoryKey, bool recursive,
                                                           Text isFreeFilter, CallCallback callback,
                                                           bool useCachedData, bool preventDuplicateSends) {
  hand(_service, batch,
       make_shared<PurchasableUnitGetListByCategoryKeyNetworkCall>(move(categoryKey), recursive, move(isFreeFilter),
                                                                   move(callback), useCachedData,
                                                                   preventDuplicateSends));
}

void StoreCluster::callPurchasableUnitGetList(bool batch, std::optional<std::vector<std::string>> keys,
                                              CallCallback callback, bool useCachedData, bool preventDuplicateSends) {
  // The keys are passed without a move, so the parameter keeps its contents here; only the
  // callback is given up.
  hand(_service, batch,
       make_shared<PurchasableUnitGetListNetworkCall>(keys, move(callback), useCachedData, preventDuplicateSends));
}

void StoreCluster::callStoreBuy(bool batch, Text keyQuantitySaleKeyList, Text paymentKey, std::int32_t totalPrice,
                                Text transactionType, Text transactionComment, Text discountTypeKeyList,
                                CallCallback callback, bool useCachedData, bool preventDuplicateSends) {
  // The total price is the caller's figure: it is not computed from the item list or compared with
  // it. The argument order has to follow the call's constructor, since five of the values are Text
  // and a swap among them would compile.
  hand(_service, batch,
       make_shared<StoreBuyNetworkCall>(move(keyQuantitySaleKeyList), move(paymentKey), totalPrice,
                                        move(transactionType), move(transactionComment), move(discountTypeKeyList),
                                        move(callback), useCachedData, preventDuplicateSends));
}

void StoreCluster::callStoreGetFree(bool batch, Text keyAndQuantityList, Text transactionType, Text transactionComment,
                                    CallCallback callback, bool useCachedData, bool preventDuplicateSends) {
  // Carries no price or payment key, unlike the buys; the item list, transaction type and comment
  // are all that describe the claim.
  hand(_service, batch,
       make_shared<StoreGetFreeNetworkCall>(move(keyAndQuantityList), move(transactionType), move(transactionComment),
                                            move(callback), useCachedData, preventDuplicateSends));
}

void StoreCluster::callPurchasableUnitGetNetworkCall(bool batch, Text key, CallCallback callback, bool useCachedData,
                                                     bool preventDuplicateSends) {
  hand(_service, batch,
       make_shared<PurchasableUnitGetNetworkCall>(move(key), move(callback), useCachedData, preventDuplicateSends));
}

// The callback sits third, between the sale key and the quantity, and the call's constructor is
// given the same order.
void StoreCluster::callPurchaseItem(std::string key, std::string saleKey, CallCallback callback,
                                    std::int32_t quantity, std::string transactionType,
                                    std::string transactionComment, std::int32_t quantityMin,
                                    std::int32_t quantityMax, std::string pricepointId, std::string userLocale) {
  // Calls executeCall directly because there is no batch flag to pass to hand. The quantity is not
  // checked against quantityMin and quantityMax: 5 with limits of 1 and 3 would be passed on as 5,
  // 1, 3.
  _service.executeCall(make_shared<PurchaseItemNetworkCall>(move(key), move(saleKey), move(callback), quantity,
                                                            move(transactionType), move(transactionComment),
                                                            quantityMin, quantityMax, move(pricepointId),
                                                            move(userLocale)));
}

void StoreCluster::callStoreBuyExternal(Text keyQuantitySaleKeyList, Text paymentKey, std::int32_t totalPrice,
                                        Text transactionType, Text transactionComment, Text discountTypeKeyList,
                                        CallCallback callback, bool useCachedData, bool preventDuplicateSends) {
  // Goes straight to executeCall, so this buy never joins the open batch, even when other store
  // calls are being batched.
  _service.executeCall(make_shared<StoreBuyExternalNetworkCall>(
      move(keyQuantitySaleKeyList), move(paymentKey), totalPrice, move(transactionType), move(transactionComment),
      move(discountTypeKeyList), move(callback), useCachedData, preventDuplicateSends));
}

// The two promo-code checks take the same arguments and differ only in the call made.
template <class Call, class... Arguments>
void StoreCluster::validatePromoCode(bool batch, Arguments&&... arguments) {
  // The batch flag is used up here for routing and is not given to the call. Forwarding keeps each
  // argument's kind: the moved texts and callback arrive as rvalues and can be moved on into the
  // call, while the two flags arrive as plain lvalues. Any Call used here must derive from
  // INetworkCall, or the pointer will not convert for hand.
  hand(_service, batch, make_shared<Call>(std::forward<Arguments>(arguments)...));
}

// The short names stand for the interface's parameters in the same order: keys for the item list,
// then currency key, promo-code key, cache flag and duplicate flag.
void StoreCluster::callStorePromoCodeValidateExternalNetworkCall(bool batch, Text keys, Text currency, Text code,
                                                                 CallCallback callback, bool cached, bool deduplicate) {
  validatePromoCode<StorePromoCodeValidateExternalNetworkCall>(batch, move(keys), move(currency), move(code),
                                                               move(callback), cached, deduplicate);
}

void StoreCluster::callStorePromoCodeValidateInternalNetworkCall(bool batch, Text keys, Text currency, Text code,
                                                                 CallCallback callback, bool cached, bool deduplicate) {
  // The call type must be named explicitly, as it cannot be deduced from the arguments. With batch
  // false, this makes the internal check and runs it through executeCall; with true, it goes to
  // batchCall.
  validatePromoCode<StorePromoCodeValidateInternalNetworkCall>(batch, move(keys), move(currency), move(code),
                                                               move(callback), cached, deduplicate);
}

}  // namespace pelloria::networking
