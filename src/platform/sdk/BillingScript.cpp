/*
 * Turns script words into store steps and hands them out per kind of request. Parsing looks a word
 * up in one table and then checks that the request kind allows it, so a step that makes no sense
 * for a kind never gets into a list parsed here. Taking a step removes it from the front of that
 * kind's queue.
 */
#include "platform/sdk/BillingScript.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "platform/sdk/ScriptSteps.h"

namespace pelloria::platform {

namespace {

using Step = BillingScript::Step;
using Request = BillingScript::Request;

// The words are matched exactly, including case. A new step needs an entry here and a case in
// knows(), or parsing turns it down.
constexpr std::pair<std::string_view, Step> WORDS[] = {
    {"answer", Step::Answer},   {"fail", Step::Fail},    {"hang", Step::Hang},
    {"twice", Step::Twice},     {"unsupported", Step::Unsupported}, {"throw", Step::Throw},
    {"cancel", Step::Cancel},   {"bad-signature", Step::BadSignature}, {"unanswered", Step::Unanswered},
};

// Every kind answers, hangs or answers twice; the others belong to some kinds only.
bool knows(Request request, Step step) {
  switch (step) {
    case Step::Answer:
    case Step::Hang:
    case Step::Twice:
      return true;
    case Step::Fail:
      return request != Request::Start;
    case Step::Unsupported:
    case Step::Throw:
      return request == Request::Start;
    case Step::Cancel:
    case Step::BadSignature:
      return request == Request::Purchase;
    case Step::Unanswered:
      return request == Request::Consume;
  }
  // Reached only by a value outside the enum's names, which no kind accepts.
  return false;
}

}  // namespace

std::string_view BillingScript::name(Request request) {
  switch (request) {
    case Request::Start: return "start";
    case Request::Purchase: return "purchase";
    case Request::Details: return "details";
    case Request::Owned: return "owned";
    case Request::Consume: return "consume";
  }
  return "";
}

std::optional<std::deque<Step>> BillingScript::parseSteps(Request request, std::string_view text) {
  return parseStepList<Step>(text, [request](std::string_view word) -> std::optional<Step> {
    const auto found = std::find_if(std::begin(WORDS), std::end(WORDS), [word](const auto& entry) { return entry.first == word; });
    // A misspelt word and a word of another kind fail alike: "cancel" is a step for a purchase but
    // not for a start.
    if (found == std::end(WORDS) || !knows(request, found->second)) return std::nullopt;
    return found->second;
  });
}

Step BillingScript::next(Request request) {
  auto found = steps.find(request);
  // A kind with no list and one whose list has run out both answer normally.
  if (found == steps.end() || found->second.empty()) return Step::Answer;
  const Step step = found->second.front();
  found->second.pop_front();
  return step;
}

}  // namespace pelloria::platform
