#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "connect/InventoryTransactionInfo.h"
#include "connect/ItemInfo.h"
#include "connect/PriceInfo.h"
#include "connect/TransactionInfo.h"
#include "core/analytic/GAEvent.h"
#include "core/analytic/KeyValuePair.h"
#include "platform/json/Json.h"

namespace pelloria {

class CAInfo;
class EndState;
class GAInfo;
class Gender;
class IAsyncAction;

// The analytics facade the game reports through. Every report returns at once with the
// action of its deferred work (nobody in the game reads it); the message is made and queued
// on the tracking client's later turn, and a fault there never reaches the caller.
class IAnalyticManager {
 public:
  static constexpr const char* NAME = "com.quorvia.core.analytic::IAnalyticManager";

  using Action = std::shared_ptr<IAsyncAction>;
  using Payload = platform::json::Value;  // an object of extra keys, or null for none
  using Text = std::optional<std::string>;
  using GA = std::optional<GAEvent>;

  virtual ~IAnalyticManager() = default;

  // Starts the tracking client; without a connection record nothing is tracked.
  virtual void initialize(std::shared_ptr<const CAInfo> connection, std::shared_ptr<const GAInfo> ga = nullptr) = 0;
  virtual Action sendGAEvent(const GAEvent& event, bool important = true) = 0;
  virtual Action sendGAPageView(const std::string& pageUrl, bool important = true) = 0;
  virtual Action userIdentity(const std::string& id, const std::string& provider, Payload payload = nullptr,
                              GA ga = std::nullopt) = 0;
  virtual Action beginSession(Payload payload = nullptr, GA ga = std::nullopt) = 0;
  virtual Action endSession(Payload payload = nullptr, GA ga = std::nullopt) = 0;
  virtual Action beginGamePlay(Text gamePlayId, const std::string& level, bool isReplay, Text gameMode = std::nullopt,
                               Text gameSubMode = std::nullopt, Payload payload = nullptr, GA ga = std::nullopt) = 0;
  virtual Action pauseGamePlay(Text gamePlayId, const std::string& level, double score, Payload payload = nullptr,
                               GA ga = std::nullopt) = 0;
  virtual Action resumeGamePlay(Text gamePlayId, const std::string& level, Text gameMode = std::nullopt,
                                Text gameSubMode = std::nullopt, Payload payload = nullptr, GA ga = std::nullopt) = 0;
  virtual Action endGamePlay(Text gamePlayId, const std::string& level, double score, const EndState& endState,
                             Payload payload = nullptr, GA ga = std::nullopt) = 0;
  virtual Action pageView(const std::string& pageName, Text gaPageUrl = std::nullopt, int step = -1,
                          Payload payload = nullptr) = 0;
  virtual Action purchase(const TransactionInfo& transaction, const ItemInfo& item, const PriceInfo& price,
                          Text location = std::nullopt, Payload payload = nullptr, GA ga = std::nullopt) = 0;
  virtual Action purchaseVirtual(const TransactionInfo& transaction, const ItemInfo& purchaseItem,
                                 const ItemInfo& paymentItem, Text location = std::nullopt, Payload payload = nullptr,
                                 GA ga = std::nullopt) = 0;
  virtual Action adImpression(const std::string& adProvider, const std::string& adDimensions, const std::string& ad,
                              Payload payload = nullptr, GA ga = std::nullopt) = 0;
  virtual Action adClick(const std::string& adProvider, const std::string& adDimensions, const std::string& ad,
                         Payload payload = nullptr, GA ga = std::nullopt) = 0;
  virtual Action customEvent(const std::string& eventName, bool important = true, Payload payload = nullptr,
                             GA ga = std::nullopt) = 0;
  virtual Action inventoryUpdate(const ItemInfo& item,
                                 std::optional<InventoryTransactionInfo> transaction = std::nullopt,
                                 Payload payload = nullptr, GA ga = std::nullopt) = 0;
  virtual Action userGender(const Gender& gender, Payload payload = nullptr, GA ga = std::nullopt) = 0;
  // The date as milliseconds since the epoch.
  virtual Action userDateOfBirth(std::int64_t date, Payload payload = nullptr, GA ga = std::nullopt) = 0;
  virtual Action userLocation(Text location, Payload payload = nullptr, GA ga = std::nullopt) = 0;
  virtual Action userLocationByGPS(double latitude, double longitude, double accuracy, Payload payload = nullptr,
                                   GA ga = std::nullopt) = 0;
  virtual Action ping(Payload payload = nullptr, GA ga = std::nullopt) = 0;
  // errorMessage is the message of the error object, none without one.
  virtual Action error(const std::string& message, Text errorMessage = std::nullopt, Payload payload = nullptr,
                       GA ga = std::nullopt) = 0;
  virtual Action awardEarned(const std::string& award, Payload payload = nullptr, GA ga = std::nullopt) = 0;
  virtual Action activity() = 0;
  virtual Action increaseCounter(const std::string& counterName, int value = 1, Text gamePlayId = std::nullopt) = 0;
  // Kept as given, not copied: later changes to the list reach later reports.
  virtual void setCommonParams(std::shared_ptr<std::vector<KeyValuePair>> commonParams) = 0;
};

}  // namespace pelloria
