#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string_view>

namespace pelloria::platform {

// How the sandbox store answers in this run (docs/sandbox.md). Each request of a kind takes the
// next step of that kind's list; once the list is used up it answers normally.
struct BillingScript {
  enum class Request { Start, Purchase, Details, Owned, Consume };
  enum class Step {
    Answer,        // the normal answer: ready, bought, listed, consumed
    Fail,          // the request's failure notice
    Hang,          // nothing is done and nothing answers
    Twice,         // the normal answer, sent twice
    Unsupported,   // start: the device's store has no billing
    Throw,         // start: the call throws
    Cancel,        // purchase: the person cancels
    BadSignature,  // purchase: bought, but the record's signature does not match it
    Unanswered,    // consume: consumed, but no notice comes
  };

  static constexpr Request REQUESTS[] = {Request::Start, Request::Purchase, Request::Details, Request::Owned,
                                         Request::Consume};

  bool available = true;       // false: the device has no billing extension
  std::optional<bool> dialog;  // ask the person before a purchase; unset: only in a window
  std::map<Request, std::deque<Step>> steps;

  // The word a request kind is scripted under: "start", "purchase", "details", "owned", "consume".
  static std::string_view name(Request request);
  // A comma-separated list of steps the request kind knows; nothing when one is not such a step.
  static std::optional<std::deque<Step>> parseSteps(Request request, std::string_view text);

  // Takes the kind's next step.
  Step next(Request request);
};

}  // namespace pelloria::platform
