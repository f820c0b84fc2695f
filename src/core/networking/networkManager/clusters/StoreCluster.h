/*
 * Gives the store interface its concrete form over one borrowed service, with no basket, price or
 * purchase state of its own. A sequence such as checking a promo code and then buying is therefore
 * up to the caller, as no method here records that another one ran. Defaults exist only in
 * IStoreCluster, so calls on this type need the full argument list.
 */
#pragma once

#include "core/networking/networkManager/clusters/IStoreCluster.h"

namespace pelloria::networking {

// Builds each store call from its arguments and hands it to the common service.
class StoreCluster : public IStoreCluster {
 public:
  // Binds the service for the cluster's whole life; it cannot be exchanged for another one later.
  explicit StoreCluster(IBaseNetworkService& service) : _service(service) {}

  void callPurchasableUnitGetListByCategoryKey(bool batch, Text categoryKey, bool recursive, Text isFreeFilter,
                                               CallCallback callback, bool useCachedData,
                                               bool preventDuplicateSends) override;
  void callPurchasableUnitGetList(bool batch, std::optional<std::vector<std::string>> keys, CallCallback callback,
                                  bool useCachedData, bool preventDuplicateSends) override;
  void callStoreBuy(bool batch, Text keyQuantitySaleKeyList, Text paymentKey, std::int32_t totalPrice,
                    Text transactionType, Text transactionComment, Text discountTypeKeyList, CallCallback callback,
                    bool useCachedData, bool preventDuplicateSends) override;
  void callStoreGetFree(bool batch, Text keyAndQuantityList, Text transactionType, Text transactionComment,
                        CallCallback callback, bool useCachedData, bool preventDuplicateSends) override;
  void callPurchasableUnitGetNetworkCall(bool batch, Text key, CallCallback callback, bool useCachedData,
                                         bool preventDuplicateSends) override;
  // The parameter order has to stay equal to the interface's; override makes the compiler reject a
  // changed list of types, but not two swapped parameters of the same type.
  void callPurchaseItem(std::string key, std::string saleKey, CallCallback callback, std::int32_t quantity,
                        std::string transactionType, std::string transactionComment, std::int32_t quantityMin,
                        std::int32_t quantityMax, std::string pricepointId, std::string userLocale) override;
  void callStoreBuyExternal(Text keyQuantitySaleKeyList, Text paymentKey, std::int32_t totalPrice,
                            Text transactionType, Text transactionComment, Text discountTypeKeyList,
                            CallCallback callback, bool useCachedData, bool preventDuplicateSends) override;
  void callStorePromoCodeValidateExternalNetworkCall(bool batch, Text keyQuantitySaleKeyList, Text currencyKey,
                                                     Text promoCodeKey, CallCallback callback, bool useCachedData,
                                                     bool preventDuplicateSends) override;
  void callStorePromoCodeValidateInternalNetworkCall(bool batch, Text keyQuantitySaleKeyList, Text currencyKey,
                                                     Text promoCodeKey, CallCallback callback, bool useCachedData,
                                                     bool preventDuplicateSends) override;

 private:
  // Defined in StoreCluster.cpp, where both of its users are. Using it from another source file
  // would need the definition moved into this header.
  template <class Call, class... Arguments>
  void validatePromoCode(bool batch, Arguments&&... arguments);

  // Borrowed, so it must outlive the cluster; both the batched and the immediate route end at this
  // one service.
  IBaseNetworkService& _service;
};

}  // namespace pelloria::networking
