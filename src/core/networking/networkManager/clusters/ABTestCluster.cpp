/*
 * Turns plain method calls into A/B test requests. Each method builds one shared network call from
 * its arguments and gives it to hand, along with the cluster's service and the batch flag. The
 * methods return nothing, so a caller learns the outcome through the callback it passes in.
 */
#include "core/networking/networkManager/clusters/ABTestCluster.h"

#include "core/networking/networkManager/calls/ABTestAssignUserToGroupNetworkCall.h"
#include "core/networking/networkManager/calls/ABTestGetListNetworkCall.h"
#include "core/networking/networkManager/calls/ABTestGetNetworkCall.h"
#include "core/networking/networkManager/calls/ABTestUserGroupGetNetworkCall.h"
#include "core/networking/networkManager/calls/ABTestUserTestGetListNetworkCall.h"

namespace pelloria::networking {

using std::make_shared;
using std::move;

// The batch flag goes to hand alone; the network call itself is built without it.
void ABTestCluster::callABTestAssignUserToGroupNetworkCall(bool batch, Text testKey, Text groupKey,
                                                           CallCallback callback, bool useCachedData,
                                                           bool preventDuplicateSends) {
  hand(_service, batch,
       make_shared<ABTestAssignUserToGroupNetworkCall>(testKey, groupKey, move(callback), useCachedData,
                                                       preventDuplicateSends));
}

// The callback is moved into the new call, so it must not be used in this method afterwards.
void ABTestCluster::callABTestGetListNetworkCall(bool batch, CallCallback callback, bool useCachedData,
                                                 bool preventDuplicateSends) {
  hand(_service, batch, make_shared<ABTestGetListNetworkCall>(move(callback), useCachedData, preventDuplicateSends));
}

// The key is passed on as it came, with no check here for a missing one.
void ABTestCluster::callABTestGetNetworkCall(bool batch, Text key, CallCallback callback, bool useCachedData,
                                             bool preventDuplicateSends) {
  hand(_service, batch, make_shared<ABTestGetNetworkCall>(key, move(callback), useCachedData, preventDuplicateSends));
}

// autoAssign travels with the request as one of its arguments; no assignment is made in this
// method.
void ABTestCluster::callABTestUserGroupGetNetworkCall(bool batch, Text testKey, bool autoAssign, CallCallback callback,
                                                      bool useCachedData, bool preventDuplicateSends) {
  hand(_service, batch,
       make_shared<ABTestUserGroupGetNetworkCall>(testKey, autoAssign, move(callback), useCachedData,
                                                  preventDuplicateSends));
}

// Takes no test key, unlike the group read above, which asks about a single test.
void ABTestCluster::callABTestUserTestGetListNetworkCall(bool batch, CallCallback callback, bool useCachedData,
                                                         bool preventDuplicateSends) {
  hand(_service, batch,
       make_shared<ABTestUserTestGetListNetworkCall>(move(callback), useCachedData, preventDuplicateSends));
}

}  // namespace pelloria::networking
