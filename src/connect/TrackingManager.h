#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "connect/InventoryTransactionInfo.h"
#include "connect/ItemInfo.h"
#include "connect/PriceInfo.h"
#include "connect/TransactionInfo.h"
#include "connect/UserIdentity.h"
#include "connect/ITimer.h"
#include "core/analytic/Settings.h"
#include "platform/events/OwnerToken.h"
#include "platform/json/Json.h"

namespace pelloria {

class EndState;
class Gender;
class IAsyncAction;
class IDispatcher;
class IEnvironment;
class IEventSender;
class IPersistentQueue;
class QueueWorker;
class ViralType;
struct EventMessage;

// Turns each report of the game into one event message on the dispatcher's later turn: the
// environment's ids and counters, the gameplay's keys, then the report's own keys (a later
// writer wins), queued in the important queue unless a custom event says otherwise.
class TrackingManager {
 public:
  using Action = std::shared_ptr<IAsyncAction>;
  using Payload = platform::json::Value;  // an object of extra keys, or null for none
  using Text = std::optional<std::string>;
  using Clock = std::function<std::int64_t()>;  // milliseconds since the epoch

  static constexpr unsigned CHECK_CONNECTION_INTERVAL = 60000;
  static constexpr const char* NO_GAME_PLAY_ID =
      "GamePlayId must be specified for this method. Make sure that you specified GamePlayId for this method or method "
      "BeginGamePlay was called before this method.";
  static constexpr const char* NO_CURRENT_GAME_PLAY_ID =
      "Current gamePlayId could not detected. Please check that you specified valid GamePlayId or you have called "
      "BeginGamePlay before.";
  static constexpr const char* NO_GAME_PLAY_CONTEXT =
      "GamePlayContext for the specified gamePlayId could not be found. Please check you called BeginGamePlay or "
      "ResumeGamePlay before.";
  static constexpr const char* NO_USER_IDENTITY = "User identity should be specified.";
  static constexpr const char* NO_REQUEST_ID = "Parameter 'requestId' must be valid, not empty GUID.";

  TrackingManager(std::shared_ptr<IEnvironment> environment, std::shared_ptr<IPersistentQueue> importantQueue,
                  std::shared_ptr<IPersistentQueue> ordinaryQueue, std::shared_ptr<IEventSender> sender,
                  std::shared_ptr<IDispatcher> dispatcher, Settings settings, Clock clock,
                  std::unique_ptr<ITimer> connectionCheck = nullptr);
  ~TrackingManager();
  TrackingManager(const TrackingManager&) = delete;
  TrackingManager& operator=(const TrackingManager&) = delete;

  Action beginSession(Payload payload = nullptr);
  Action endSession(Payload payload = nullptr);
  Action beginGamePlay(Text gamePlayId, std::string level, bool isReplay, Text gameMode = std::nullopt,
                       Text gameSubMode = std::nullopt, Payload payload = nullptr);
  Action pauseGamePlay(Text gamePlayId, std::string level, double score, Payload payload = nullptr);
  Action resumeGamePlay(Text gamePlayId, std::string level, Text gameMode = std::nullopt,
                        Text gameSubMode = std::nullopt, Payload payload = nullptr);
  Action endGamePlay(Text gamePlayId, std::string level, double score, const EndState& endState,
                     Payload payload = nullptr);
  Action purchase(TransactionInfo transaction, ItemInfo purchaseItem, PriceInfo priceInfo, Text location = std::nullopt,
                  Payload payload = nullptr);
  Action purchaseVirtual(TransactionInfo transaction, ItemInfo purchaseItem, ItemInfo paymentItem,
                         Text location = std::nullopt, Payload payload = nullptr);
  Action inventoryUpdate(ItemInfo item, std::optional<InventoryTransactionInfo> transaction = std::nullopt,
                         Payload payload = nullptr);
  Action userGender(const Gender& gender, Payload payload = nullptr);
  // The date as milliseconds since the epoch, sent as a time text.
  Action userDateOfBirth(std::int64_t dateOfBirth, Payload payload = nullptr);
  Action userLocation(Text location, Payload payload = nullptr);
  Action userLocationByGPS(double latitude, double longitude, double accuracy, Payload payload = nullptr);
  Action userIdentity(std::optional<UserIdentity> userIdentity, Payload payload = nullptr);
  Action ping(Payload payload = nullptr);
  // errorMessage is the message of the error object, none without one.
  Action error(std::string message, Text errorMessage, Payload payload = nullptr);
  Action customEvent(std::string eventName, bool important = true, Payload payload = nullptr);
  Action awardEarned(std::string award, Payload payload = nullptr);
  Action adImpression(std::string adProvider, std::string adDimensions, std::string ad, Payload payload = nullptr);
  Action adClick(std::string adProvider, std::string adDimensions, std::string ad, Payload payload = nullptr);
  Action pageView(std::string pageName, int stepNumber = -1, Payload payload = nullptr);
  Action viralRequest(std::string requestId, const ViralType& type, std::string viralItem,
                      std::optional<UserIdentity> sentUserInfo = std::nullopt, Payload payload = nullptr);
  Action viralResponse(std::string requestId, const ViralType& type, std::string viralItem, Payload payload = nullptr);
  Action increaseCounter(Text gamePlayId, std::string name, int value = 1);
  Action activity();

  // Starts a send unless one is waiting for its answer; runs in the caller's turn.
  void flushEvents();
  std::shared_ptr<EventMessage> createEventMessage(const std::string& eventName, const Payload& payload = nullptr,
                                                   const Text& gamePlayId = std::nullopt);

  const std::shared_ptr<IEnvironment>& environment() const { return _environment; }
  std::int64_t lastEventTime() const { return _lastEventTime; }

 private:
  Action dispatch(std::function<void()> work);
  // Makes the message, writes the own keys over it and queues it.
  Action track(std::string eventName, Payload payload, Payload ownKeys, bool important = true);
  void enqueue(std::shared_ptr<EventMessage> message, bool important);
  // The given id when it is specified, else the current gameplay's; none when neither is.
  Text gamePlayIdFor(const Text& given) const;
  void writeCounters(EventMessage& message, const std::string& gamePlayId) const;

  std::shared_ptr<IEnvironment> _environment;
  std::shared_ptr<IPersistentQueue> _importantQueue;
  std::shared_ptr<IPersistentQueue> _ordinaryQueue;
  Settings _settings;
  std::shared_ptr<IDispatcher> _dispatcher;
  std::unique_ptr<QueueWorker> _queueWorker;
  Clock _clock;
  std::int64_t _lastEventTime;
  platform::OwnerToken _token;
};

}  // namespace pelloria
