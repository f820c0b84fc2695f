#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/networking/platform7/networkManager/calls/AbstractPlatformNetworkCall.h"

namespace pelloria::networking::platform7 {

// An offer-module call: a GET carrying the platform-7 session token as "authToken" when the
// settings hold one. A call made for one offer reads the platform's "Code" into ErrorCode and
// echoes the offer's id or code in its result.
class AbstractOfferNetworkCall : public AbstractPlatformNetworkCall {
 public:
  using Echo = std::optional<std::pair<std::string, std::string>>;  // the field and its value

  AbstractOfferNetworkCall(std::string moduleUrl, std::string path, std::vector<KeyValuePair> params,
                           CallCallback callback, bool useCachedData, Echo echo = std::nullopt)
      : AbstractPlatformNetworkCall(std::move(moduleUrl), std::move(path), std::move(params), std::move(callback),
                                    useCachedData),
        _echo(std::move(echo)) {}

  std::string requestMethod() const override { return "GET"; }
  void setServiceParams(std::shared_ptr<ServiceParams> settings) override;

 protected:
  CallResult processData(const std::optional<std::string>& raw) override;

 private:
  Echo _echo;
};

// The application's active offers.
class GetAllActiveOffersNetworkCall : public AbstractOfferNetworkCall {
 public:
  explicit GetAllActiveOffersNetworkCall(std::string moduleUrl, CallCallback callback = {}, bool useCachedData = true)
      : AbstractOfferNetworkCall(std::move(moduleUrl), "offer/active", {}, std::move(callback), useCachedData) {}
};

// A user's offers; "me" stands for the platform-7 user id the sign-in stored.
class GetUserOffersNetworkCall : public AbstractOfferNetworkCall {
 public:
  GetUserOffersNetworkCall(std::string moduleUrl, std::string userId = "me",
                           std::optional<std::string> target = std::nullopt, CallCallback callback = {},
                           bool useCachedData = true);

  void setServiceParams(std::shared_ptr<ServiceParams> settings) override;

 private:
  std::string _userId;
};

// The code of an offer, in the result's "OfferCode".
class GetOfferCodeNetworkCall : public AbstractOfferNetworkCall {
 public:
  GetOfferCodeNetworkCall(std::string moduleUrl, const std::string& offerId, CallCallback callback = {},
                          bool useCachedData = true)
      : AbstractOfferNetworkCall(std::move(moduleUrl), "offer/" + segment(offerId) + "/offercode", {},
                                 std::move(callback), useCachedData, std::pair{"OfferId", offerId}) {}
};

class AcceptOfferNetworkCall : public AbstractOfferNetworkCall {
 public:
  AcceptOfferNetworkCall(std::string moduleUrl, const std::string& offerCode, CallCallback callback = {},
                         bool useCachedData = true)
      : AbstractOfferNetworkCall(std::move(moduleUrl), "offer/" + segment(offerCode) + "/accept", {},
                                 std::move(callback), useCachedData, std::pair{"OfferCode", offerCode}) {}
};

class UserCompleteOfferNetworkCall : public AbstractOfferNetworkCall {
 public:
  UserCompleteOfferNetworkCall(std::string moduleUrl, const std::string& offerId, CallCallback callback = {},
                               bool useCachedData = true)
      : AbstractOfferNetworkCall(std::move(moduleUrl), "offer/" + segment(offerId) + "/user/complete", {},
                                 std::move(callback), useCachedData, std::pair{"OfferId", offerId}) {}
};

class UserRewardedNetworkCall : public AbstractOfferNetworkCall {
 public:
  UserRewardedNetworkCall(std::string moduleUrl, const std::string& offerId, CallCallback callback = {},
                          bool useCachedData = true)
      : AbstractOfferNetworkCall(std::move(moduleUrl), "offer/" + segment(offerId) + "/user/reward", {},
                                 std::move(callback), useCachedData, std::pair{"OfferId", offerId}) {}
};

}  // namespace pelloria::networking::platform7
