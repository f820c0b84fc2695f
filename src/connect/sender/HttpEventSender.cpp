/*
 * Copies the Google Analytics part of a message to the tracker, then posts the message through the
 * base class. Single and batched sends are checked first and then go through forward, whose result
 * decides whether a message is still posted. When nothing is left to post, the callback gets
 * COMPLETE without a request being made.
 */
#include "connect/sender/HttpEventSender.h"

#include <limits>

#include "connect/EventMessage.h"
#include "connect/EventMessageBatch.h"
#include "connect/analytics/sdk/impl/HttpClient.h"
#include "core/analytic/IGATracker.h"
#include "platform/json/Json.h"

namespace pelloria::sender {

namespace {

using platform::json::Value;

std::optional<std::string> textOf(const Value& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// The event as the facade wrote it; anything else is not forwarded.
void trackEvent(IGATracker& tracker, const std::string& text) {
  // The event is JSON text inside a JSON string, so it needs a parse of its own.
  const auto parsed = platform::json::parse(text);
  if (!parsed.ok() || !parsed.value->is_object()) return;
  const Value& event = *parsed.value;
  const auto category = textOf(event, "category");
  const auto action = textOf(event, "action");
  if (!category || !action) return;
  // The value is optional: a missing or non-numeric one reaches the tracker as NaN, which keeps it
  // apart from a real 0.
  const auto value = event.find("value");
  tracker.trackEvent(*category, *action, textOf(event, "label"),
                     value != event.end() && value->is_number() ? value->get<double>()
                                                                : std::numeric_limits<double>::quiet_NaN());
}

}  // namespace

HttpEventSender::HttpEventSender(std::weak_ptr<platform::IRuntime> runtime, std::string baseAddress,
                                 std::shared_ptr<IGATracker> gaTracker, Options options)
    : sdk::HttpEventSender(std::move(runtime), std::move(baseAddress), Options{false, options.timeoutMs}),
      _gaTracker(std::move(gaTracker)) {}

bool HttpEventSender::forward(const EventMessage& message) {
  const Value& payload = message.payload;
  if (!payload.is_object()) return false;
  if (_gaTracker) {
    if (const auto event = textOf(payload, "gaEvent")) trackEvent(*_gaTracker, *event);
    if (const auto page = textOf(payload, "gaPageURL")) _gaTracker->trackPageview(*page);
  }
  // Read even without a tracker, so such a message is still kept from the post. Only a JSON true
  // counts: the text "true" or the number 1 does not.
  const auto onlyGA = payload.find("onlyGA");
  return onlyGA != payload.end() && onlyGA->is_boolean() && onlyGA->get<bool>();
}

void HttpEventSender::send(const EventMessage& message, Callback callback) {
  check(message);
  if (forward(message)) return report(callback, HttpClient::COMPLETE);
  post(message.toJsonText(), REQUEST_TRACK_URI, std::move(callback));
}

void HttpEventSender::sendBatch(EventMessageBatch& batch, Callback callback) {
  check(batch);
  auto& messages = batch.eventMessages;
  // Walks from last to first, so the tracker gets a batch in reverse order. A reverse iterator's
  // base lies one element after the one it shows, hence the std::next before erase. In [A, B, C]
  // with B to drop, erase removes B and returns C, and the reverse iterator made from C shows A,
  // the next to visit.
  for (auto it = messages.rbegin(); it != messages.rend();) {
    if (forward(**it))
      it = std::make_reverse_iterator(messages.erase(std::next(it).base()));
    else
      ++it;
  }
  if (messages.empty()) return report(callback, HttpClient::COMPLETE);
  post(batch.toJsonText(), REQUEST_BATCH_URI, std::move(callback));
}

}  // namespace pelloria::sender
