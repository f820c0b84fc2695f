/*
 * Shared base for analytics facades, holding the configuration and the reporting calls. The
 * protected fields are the contract with a derived class: the reporting code only reads the flags,
 * so the derived class must set them, and _started gates access to the client. The private prepare
 * applies the mode flags and common parameters, while the public methods supply the
 * report-specific arguments.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/analytic/IAnalyticManager.h"

namespace pelloria {

// A declaration is enough here, since the header only names the type inside a shared_ptr; the
// source file includes the full class.
class TrackingManager;

// Every facade report: the common parameters and the Google Analytics keys go into the
// payload in the caller's turn, then the tracking manager takes the report.
class AbstractAnalyticManager : public IAnalyticManager {
 public:
  // Names of the custom events that sendGAEvent and sendGAPageView send.
  static constexpr const char* GOOGLE_EVENT = "GAEvent";
  static constexpr const char* GOOGLE_PAGE_VIEW = "GAPageView";
  // Text of the AnalyticsException that prepare throws while _onlyGoogleAnalytic is set.
  static constexpr const char* ONLY_GOOGLE =
      "You cannot use internal analytic, because you didn't determine appId and hostId.";
  // Appended directly to ONLY_GOOGLE, hence the leading space.
  static constexpr const char* USE_GOOGLE_CALLS = " Please use 'sendGAEvent' and 'sendGAPageView' for google analytic.";

  Action sendGAEvent(const GAEvent& event, bool important) override;
  Action sendGAPageView(const std::string& pageUrl, bool important) override;
  Action userIdentity(const std::string& id, const std::string& provider, Payload payload, GA ga) override;
  Action beginSession(Payload payload, GA ga) override;
  Action endSession(Payload payload, GA ga) override;
  Action beginGamePlay(Text gamePlayId, const std::string& level, bool isReplay, Text gameMode, Text gameSubMode,
                       Payload payload, GA ga) override;
  Action pauseGamePlay(Text gamePlayId, const std::string& level, double score, Payload payload, GA ga) override;
  Action resumeGamePlay(Text gamePlayId, const std::string& level, Text gameMode, Text gameSubMode, Payload payload,
                        GA ga) override;
  Action endGamePlay(Text gamePlayId, const std::string& level, double score, const EndState& endState, Payload payload,
                     GA ga) override;
  Action pageView(const std::string& pageName, Text gaPageUrl, int step, Payload payload) override;
  Action purchase(const TransactionInfo& transaction, const ItemInfo& item, const PriceInfo& price, Text location,
                  Payload payload, GA ga) override;
  Action purchaseVirtual(const TransactionInfo& transaction, const ItemInfo& purchaseItem, const ItemInfo& paymentItem,
                         Text location, Payload payload, GA ga) override;
  Action adImpression(const std::string& adProvider, const std::string& adDimensions, const std::string& ad,
                      Payload payload, GA ga) override;
  Action adClick(const std::string& adProvider, const std::string& adDimensions, const std::string& ad, Payload payload,
                 GA ga) override;
  Action customEvent(const std::string& eventName, bool important, Payload payload, GA ga) override;
  Action inventoryUpdate(const ItemInfo& item, std::optional<InventoryTransactionInfo> transaction, Payload payload,
                         GA ga) override;
  Action userGender(const Gender& gender, Payload payload, GA ga) override;
  Action userDateOfBirth(std::int64_t date, Payload payload, GA ga) override;
  Action userLocation(Text location, Payload payload, GA ga) override;
  Action userLocationByGPS(double latitude, double longitude, double accuracy, Payload payload, GA ga) override;
  Action ping(Payload payload, GA ga) override;
  Action error(const std::string& message, Text errorMessage, Payload payload, GA ga) override;
  Action awardEarned(const std::string& award, Payload payload, GA ga) override;
  Action activity() override;
  Action increaseCounter(const std::string& counterName, int value, Text gamePlayId) override;
  // The list is shared, not copied: pairs the caller later adds to the same vector appear in
  // subsequent reports. Null is accepted, and the next prepare replaces it with an empty list.
  void setCommonParams(std::shared_ptr<std::vector<KeyValuePair>> commonParams) override {
    _commonParams = std::move(commonParams);
  }

 protected:
  // The client this facade started; none before initialize or without a connection record.
  std::shared_ptr<TrackingManager> tracker() const;

  std::string _connectServerUrl;
  std::string _appId;
  std::string _hostId;
  // Drops Google data: the two Google senders return an empty action, and other reports go out
  // without "gaEvent" or "gaPageURL".
  bool _onlyInternalAnalytic = false;
  // Makes every report that goes through prepare throw. If both mode flags were set, this one
  // would decide there, because it is tested first.
  bool _onlyGoogleAnalytic = false;
  // While false, tracker returns null and reports end as empty actions without touching Events.
  bool _started = false;
  // May be null until the first prepare, which then creates an empty list.
  std::shared_ptr<std::vector<KeyValuePair>> _commonParams;

 private:
  // Common parameters over the payload, the Google-only refusal, then "gaEvent".
  Payload prepare(Payload payload, const GA& ga, bool carriesGoogle);
};

}  // namespace pelloria
