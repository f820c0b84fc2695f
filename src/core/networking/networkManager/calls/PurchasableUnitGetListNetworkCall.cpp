/*
 * Turns a list of item keys into the single comma-separated parameter of the request.
 */
#include "core/networking/networkManager/calls/PurchasableUnitGetListNetworkCall.h"

namespace pelloria::networking {

namespace {

std::string joined(const std::optional<std::vector<std::string>>& keys) {
  std::string text;
  // The null test sits in the loop condition, so a missing list is never read. The comma goes
  // before every key but the first: "a", "b" gives "a,b".
  for (std::size_t i = 0; keys && i < keys->size(); ++i) text += (i ? "," : "") + (*keys)[i];
  return text;
}

}  // namespace

PurchasableUnitGetListNetworkCall::PurchasableUnitGetListNetworkCall(const std::optional<std::vector<std::string>>& keys,
                                                                     CallCallback callback, bool useCachedData,
                                                                     bool preventDuplicateSends)
    : AbstractPlatformNetworkCall(PATH, {{"keys", joined(keys)}}, std::move(callback), useCachedData,
                                  preventDuplicateSends) {}

}  // namespace pelloria::networking
