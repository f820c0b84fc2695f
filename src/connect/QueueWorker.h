#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/analytic/Settings.h"
#include "platform/events/OwnerToken.h"

namespace pelloria {

class IEnvironment;
class IEventSender;
class IPersistentQueue;
class ITimer;
class TransactionalQueue;
struct EventMessage;
struct EventMessageBatch;

// Moves queued messages to the analytics server: first the messages of declined batches, one
// by one, then the queue's head, alone or as one batch, with at most one queue send in flight.
// Messages leave the queue (and the device store) only once the server has taken or refused
// them; on any other failure the client goes offline and pings every sleep interval until the
// server answers.
class QueueWorker {
 public:
  using Clock = std::function<std::int64_t()>;  // milliseconds since the epoch

  static constexpr const char* TRACE_RESEND_FAILED = "Can't re-send message to the analytics server ";
  static constexpr const char* TRACE_DECLINED = "Server can't process a message, will remove it.";
  static constexpr const char* TRACE_BATCH_DECLINED =
      "Server can't process some messages from batch, will try send them.";
  static constexpr const char* TRACE_NO_ACCESS =
      "No access to server. Check your internet connection or server is down.";
  static constexpr const char* TRACE_CORRUPTED = "Can't send events because of event was corrupted";
  static constexpr const char* TRACE_FAILED = "Can't send events because of: ";

  // Without a connection check timer (clients with no runtime) an offline client stays offline.
  QueueWorker(std::shared_ptr<IPersistentQueue> queue, std::shared_ptr<IEventSender> sender,
              std::shared_ptr<IEnvironment> environment, Settings settings, unsigned sleepInterval,
              std::unique_ptr<ITimer> checkConnection, Clock clock);
  ~QueueWorker();

  void sendEvents();
  bool isWaiting() const { return _isWaiting; }

 private:
  using Message = std::shared_ptr<EventMessage>;
  using Transaction = std::shared_ptr<TransactionalQueue>;

  void resend(const Message& message);
  void onResent(const Message& message, const std::string& result);
  void sendOne(const Transaction& transaction);
  void sendBatch(const Transaction& transaction);
  void onSent(const Transaction& transaction, const std::string& result, const EventMessageBatch* batch);
  void handOverFailed(const Transaction& transaction, const std::exception& error);
  void drop(const EventMessage* message);
  bool reserved(const EventMessage& message) const;
  void stamp(EventMessage& message, const std::string& sentTime) const;
  void goOnline();
  void goOffline();
  void armCheck();
  void cancelCheck();
  void checkConnection();
  void onPingAnswered(const std::string& result);
  // Calls fn only while this worker lives: the sender may outlive it.
  template <typename Fn>
  auto guarded(Fn fn);

  std::shared_ptr<IPersistentQueue> _persistentQueue;
  std::shared_ptr<IEventSender> _eventSender;
  std::shared_ptr<IEnvironment> _environment;
  Settings _settings;
  std::unique_ptr<ITimer> _checkConnection;
  bool _isWaiting = false;
  unsigned _sleepInterval;
  Clock _clock;
  // Messages of declined batches: still queued (and stored) until their own attempt ends, and
  // skipped by queue sends meanwhile.
  std::vector<Message> _messagesToResend;
  std::vector<Message> _resending;
  platform::OwnerToken _token;
  // Made once: every connection check hands the sender this same callback.
  std::function<void(const std::string& result)> _pingAnswered;
};

}  // namespace pelloria
