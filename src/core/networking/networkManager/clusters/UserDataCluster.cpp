/*
 * Turns each user-data request into a network call object and passes it to the service the cluster
 * was built with. Arguments taken by value are moved into the call, while the batch flag travels
 * beside it as an argument of hand. No call is kept here, so an answer reaches the requester only
 * through the callback given.
 */
#include "core/networking/networkManager/clusters/UserDataCluster.h"

#include "core/networking/networkManager/calls/UserPlexaDataGetListNetworkCall.h"
#include "core/networking/networkManager/calls/UserPlexaDataSaveNetworkCall.h"

namespace pelloria::networking {

using std::make_shared;
using std::move;

void UserDataCluster::callUserPlexaDataGetList(bool batch, Text keys, Text logins, CallCallback callback,
                                               bool useCachedData, bool preventDuplicateSends) {
  hand(_service, batch,
       make_shared<UserPlexaDataGetListNetworkCall>(move(keys), move(logins), move(callback), useCachedData,
                                                    preventDuplicateSends));
}

void UserDataCluster::callUserPlexaDataSave(bool batch, Text key, Text value,
                                            std::optional<std::chrono::system_clock::time_point> expirationDate,
                                            Text referralUserLogin, Text access, CallCallback callback,
                                            bool useCachedData, bool preventDuplicateSends) {
  // A save without an expiration date carries the empty optional into the call unchanged; no
  // default date is filled in here.
  hand(_service, batch,
       make_shared<UserPlexaDataSaveNetworkCall>(move(key), move(value), expirationDate, move(referralUserLogin),
                                                 move(access), move(callback), useCachedData, preventDuplicateSends));
}

}  // namespace pelloria::networking
