/*
 * Sends queued messages through an event sender and settles each one by the answer's text.
 * sendEvents first retries the messages of declined batches, then opens a transaction on the queue
 * and hands over one message or a batch; onResent and onSent later commit, drop or roll back. The
 * offline state lives in the shared environment, and pings from a timer, if there is one, bring
 * the client back online. _isWaiting stays set from hand-over to answer, so another sendEvents in
 * between starts no second queue send.
 */
#include "connect/QueueWorker.h"

#include <algorithm>
#include <exception>

#include "connect/DateUtils.h"
#include "connect/EventCorruptedException.h"
#include "connect/EventMessage.h"
#include "connect/EventMessageBatch.h"
#include "connect/IEnvironment.h"
#include "connect/IEventSender.h"
#include "connect/IPersistentQueue.h"
#include "connect/ITimer.h"
#include "connect/TimeSpan.h"
#include "connect/TransactionalQueue.h"
#include "connect/analytics/sdk/impl/HttpClient.h"
#include "core/DebugTrace.h"

namespace pelloria {

namespace {

// Matches by pointer, not by content, and does nothing when the message is not listed.
template <typename List>
void forget(List& list, const EventMessage* message) {
  std::erase_if(list, [message](const auto& listed) { return listed.get() == message; });
}

}  // namespace

// The callback holds a weak handle from the token, so an answer that arrives after the worker is
// destroyed is ignored and the captured this is not touched.
template <typename Fn>
auto QueueWorker::guarded(Fn fn) {
  return [alive = _token.weak(), fn = std::move(fn)](const std::string& result) {
    if (!alive.expired()) fn(result);
  };
}

// Members are built in declaration order: _token has to stay declared before _pingAnswered,
// because guarded takes its weak handle here.
QueueWorker::QueueWorker(std::shared_ptr<IPersistentQueue> queue, std::shared_ptr<IEventSender> sender,
                         std::shared_ptr<IEnvironment> environment, Settings settings, unsigned sleepInterval,
                         std::unique_ptr<ITimer> checkConnection, Clock clock)
    : _persistentQueue(std::move(queue)),
      _eventSender(std::move(sender)),
      _environment(std::move(environment)),
      _settings(std::move(settings)),
      _checkConnection(std::move(checkConnection)),
      _sleepInterval(sleepInterval),
      _clock(std::move(clock)),
      _pingAnswered(guarded([this](const std::string& result) { onPingAnswered(result); })) {}

// Defined here, where ITimer is a complete type, as deleting through the unique_ptr needs it.
QueueWorker::~QueueWorker() = default;

void QueueWorker::sendEvents() {
  if (!_eventSender || _environment->isOffline()) return;
  std::vector<Message> resends;
  // Swapped out so that the loop walks a fixed list while unsent messages may be put back into the
  // member.
  resends.swap(_messagesToResend);
  for (auto next = resends.begin(); next != resends.end(); ++next) {
    if (_environment->isOffline()) {  // a resend answered at once: the rest wait for the connection
      _messagesToResend.insert(_messagesToResend.end(), next, resends.end());
      return;
    }
    resend(*next);
  }
  // Checked again because a resend may have been answered inside send and taken the client
  // offline.
  if (_isWaiting || _environment->isOffline()) return;

  auto transaction = std::make_shared<TransactionalQueue>(
      _persistentQueue, [this](const EventMessage& message) { return reserved(message); });
  // Reserved messages still count as queued but are not for this transaction: 5 queued with 2
  // reserved leaves 3, which go as a batch.
  const int sendable = transaction->count() - static_cast<int>(_messagesToResend.size() + _resending.size());
  if (sendable <= 0) return;
  // Set before the hand-over, since onSent may run inside the send call and clears it.
  _isWaiting = true;
  if (sendable == 1)
    sendOne(transaction);
  else
    sendBatch(transaction);
}

// Each resend on its own: one that cannot be handed over is dropped alone, never another.
void QueueWorker::resend(const Message& message) {
  // Listed before send, so that an immediate answer finds it there and can remove it.
  _resending.push_back(message);
  try {
    _eventSender->send(*message, guarded([this, message](const std::string& result) { onResent(message, result); }));
  } catch (const EventCorruptedException&) {
    DebugTrace::write(TRACE_CORRUPTED);
    drop(message.get());
  } catch (const std::exception& error) {
    DebugTrace::write(TRACE_FAILED + std::string(error.what()));
    drop(message.get());
  }
}

void QueueWorker::onResent(const Message& message, const std::string& result) {
  if (result == HttpClient::COMPLETE) {
    goOnline();
    return drop(message.get());
  }
  DebugTrace::write(TRACE_RESEND_FAILED);
  if (result == HttpClient::SERVER_DECLINE) {
    // A decline leaves the offline flag as it is; the next ping decides it.
    armCheck();
    return drop(message.get());
  }
  // Kept queued and stored, in its place: it goes again with the queue once the server answers.
  forget(_resending, message.get());
  goOffline();
}

void QueueWorker::sendOne(const Transaction& transaction) {
  try {
    const Message message = transaction->dequeue();
    stamp(*message, DateUtils::getTimeUtc(_clock()));
    // The callback's copy of the transaction keeps it alive until the answer; the null batch tells
    // onSent that this was a single message.
    _eventSender->send(*message, guarded([this, transaction](const std::string& result) {
                         onSent(transaction, result, nullptr);
                       }));
  } catch (const EventCorruptedException&) {
    DebugTrace::write(TRACE_CORRUPTED);
    transaction->commit();  // at the head for ever it would hold back every message behind it
    _isWaiting = false;
  } catch (const std::exception& error) {
    handOverFailed(transaction, error);
  }
}

void QueueWorker::sendBatch(const Transaction& transaction) {
  try {
    auto batch = std::make_shared<EventMessageBatch>();
    batch->sentTime = DateUtils::getTimeUtc(_clock());  // one reading for the whole batch
    // A setting of 0 or less still sends one message; with 10 set and 4 sendable, the null from
    // dequeue ends the loop at 4.
    const auto limit = static_cast<std::size_t>(std::max(1, _settings.batchMessagesCount()));
    while (batch->eventMessages.size() < limit) {
      Message message = transaction->dequeue();
      if (!message) break;
      stamp(*message, *batch->sentTime);
      batch->eventMessages.push_back(std::move(message));
    }
    // The batch is shared with the callback because onSent needs to see what is left in it after
    // the sender is done.
    _eventSender->sendBatch(*batch, guarded([this, transaction, batch](const std::string& result) {
                              onSent(transaction, result, batch.get());
                            }));
  } catch (const EventCorruptedException&) {
    DebugTrace::write(TRACE_CORRUPTED);
    transaction->rollback();
    _isWaiting = false;
  } catch (const std::exception& error) {
    handOverFailed(transaction, error);
  }
}

void QueueWorker::onSent(const Transaction& transaction, const std::string& result, const EventMessageBatch* batch) {
  if (result == HttpClient::COMPLETE) {
    goOnline();
    transaction->commit();
  } else if (result == HttpClient::SERVER_DECLINE && !batch) {
    DebugTrace::write(TRACE_DECLINED);
    transaction->commit();
  } else if (result == HttpClient::SERVER_DECLINE) {
    // What the batch still holds gets one attempt each, staying queued until then; what the
    // sender took out of it (forwarded elsewhere) is done.
    DebugTrace::write(TRACE_BATCH_DECLINED);
    // These wait for the next sendEvents, and reserved keeps queue sends away from them until
    // then.
    _messagesToResend.insert(_messagesToResend.end(), batch->eventMessages.begin(), batch->eventMessages.end());
    transaction->commitAllBut(batch->eventMessages);
  } else {
    goOffline();
    DebugTrace::write(TRACE_NO_ACCESS);
    transaction->rollback();
  }
  _isWaiting = false;
}

void QueueWorker::handOverFailed(const Transaction& transaction, const std::exception& error) {
  DebugTrace::write(TRACE_FAILED + std::string(error.what()));
  transaction->rollback();
  _isWaiting = false;
}

void QueueWorker::drop(const EventMessage* message) {
  forget(_resending, message);
  TransactionalQueue::remove(*_persistentQueue, message);
  // Flushed at once, so the removal does not wait for the next save.
  _persistentQueue->flush();
}

bool QueueWorker::reserved(const EventMessage& message) const {
  const auto is = [&message](const Message& listed) { return listed.get() == &message; };
  return std::any_of(_messagesToResend.begin(), _messagesToResend.end(), is) ||
         std::any_of(_resending.begin(), _resending.end(), is);
}

void QueueWorker::stamp(EventMessage& message, const std::string& sentTime) const {
  message.hostId = _environment->hostId();
  message.appId = _environment->appId();
  message.sentTime = sentTime;
}

void QueueWorker::goOnline() {
  _environment->setIsOffline(false);
  cancelCheck();
}

void QueueWorker::goOffline() {
  _environment->setIsOffline(true);
  armCheck();
}

void QueueWorker::armCheck() {
  if (_checkConnection) _checkConnection->init([this] { checkConnection(); }, TimeSpan(_sleepInterval));
}

void QueueWorker::cancelCheck() {
  if (_checkConnection) _checkConnection->dispose();
}

void QueueWorker::checkConnection() {
  cancelCheck();  // one shot; the ping's answer arms the next
  _eventSender->sendPing(_pingAnswered);
}

void QueueWorker::onPingAnswered(const std::string& result) {
  cancelCheck();
  const bool offline = result != HttpClient::COMPLETE;
  _environment->setIsOffline(offline);
  // Each failed ping arms the next, so pinging goes on until one is answered with COMPLETE; queued
  // messages then wait for the next sendEvents.
  if (offline) armCheck();
}

}  // namespace pelloria
