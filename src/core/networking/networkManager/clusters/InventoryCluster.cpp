/*
 * Packs inventory requests into new shared call objects and gives them to the inherited hand,
 * which sends them to batchCall or executeCall by the batch flag. Parameters arrive by value and
 * are moved on into the call, so none of the moved ones may be read after the make_shared
 * expression. No user id, key or quantity is checked or changed on the way.
 */
#include "core/networking/networkManager/clusters/InventoryCluster.h"

#include "core/networking/networkManager/calls/UserInventoryGetAllNetworkCall.h"
#include "core/networking/networkManager/calls/UserInventoryGetCategoryNetworkCall.h"
#include "core/networking/networkManager/calls/UserInventoryGetNetworkCall.h"
#include "core/networking/networkManager/calls/UserInventorySaveListNetworkCall.h"

namespace pelloria::networking {

using std::make_shared;
using std::move;

// A missing user id is handed over as it is; this method does not look up the signed-in player.
void InventoryCluster::callUserInventoryGetAll(bool batch, Text userId, bool includeEmpty, CallCallback callback,
                                               bool useCachedData, bool preventDuplicateSends) {
  hand(_service, batch,
       make_shared<UserInventoryGetAllNetworkCall>(move(userId), includeEmpty, move(callback), useCachedData,
                                                   preventDuplicateSends));
}

void InventoryCluster::callUserInventorySaveList(bool batch, Text keyAndQuantityList, Text transactionType,
                                                 Text transactionComment, CallCallback callback, bool useCachedData,
                                                 bool preventDuplicateSends) {
  // The three texts are passed by position and share one type, so their order here has to match
  // the call's constructor.
  hand(_service, batch,
       make_shared<UserInventorySaveListNetworkCall>(move(keyAndQuantityList), move(transactionType),
                                                     move(transactionComment), move(callback), useCachedData,
                                                     preventDuplicateSends));
}

// The user id comes before the category key here, while callUserInventoryGet takes the key first.
// Both are Text, so mixing up the two orders still compiles.
void InventoryCluster::callUserInventoryGetCategory(bool batch, Text userId, Text categoryKey, bool recursive,
                                                    CallCallback callback, bool useCachedData,
                                                    bool preventDuplicateSends) {
  hand(_service, batch,
       make_shared<UserInventoryGetCategoryNetworkCall>(move(userId), move(categoryKey), recursive, move(callback),
                                                        useCachedData, preventDuplicateSends));
}

void InventoryCluster::callUserInventoryGet(bool batch, Text key, Text userId, CallCallback callback,
                                            bool useCachedData, bool preventDuplicateSends) {
  // The text "me" is not replaced here; it reaches the call like any other user id.
  hand(_service, batch,
       make_shared<UserInventoryGetNetworkCall>(move(key), move(userId), move(callback), useCachedData,
                                                preventDuplicateSends));
}

}  // namespace pelloria::networking
