/*
 * Parses one item of a rule's effect list and carries it out. The constructor decides between a
 * counter operation and an event call, and a non-empty _counterOperation records that choice for
 * run. A counter operation changes the shared counter map in place, while an event call either
 * reports progress through the tracker or triggers other handlers with the same data. Operands
 * stay as text until an effect runs, so they see the counters and trigger data of that moment.
 */
#include "game/achievements/AchievementEffect.h"

#include <algorithm>
#include <cmath>

#include "core/Logger.h"
#include "events/AchievementEvent.h"
#include "game/achievements/AchievementFields.h"
#include "game/achievements/AchievementTracker.h"
#include "platform/xml/Number.h"

namespace pelloria {

namespace {

const std::vector<std::string_view> COUNTER_OPERATORS = {"+=", "-=", "*=", "/=", "%=", "="};
const std::vector<std::string_view> PARENTHESES = {"(", ")"};

// These three names are reserved for reports, so run never passes them on as triggers for other
// handlers.
bool isEndEvent(const std::string& name) {
  return name == AchievementEvent::ON_ACHIEVEMENT_COMPLETE || name == AchievementEvent::ON_ACHIEVEMENT_PERCENT ||
         name == AchievementEvent::ON_ACHIEVEMENT_STEP;
}

// A flag counts as 1 or 0, so rules can do arithmetic and comparisons on it.
double numberOf(const AchievementValue& value) {
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? 1 : 0;
  if (const auto* number = std::get_if<double>(&value)) return *number;
  return platform::number::fromText(std::get<std::string>(value));
}

std::string textOf(const AchievementValue& value) {
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
  if (const auto* number = std::get_if<double>(&value)) return Logger::toText(*number);
  return std::get<std::string>(value);
}

}  // namespace

// Empty pieces are kept, so n operators give 2n+1 parts: "name()" becomes "name", "(", "", ")",
// "". The constructor relies on these fixed positions. No operator may be empty, since it would
// match without moving forward and the loop would not end.
std::vector<std::string> AchievementEffect::split(std::string_view text, const std::vector<std::string_view>& operators) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size();) {
    const auto matched = std::find_if(operators.begin(), operators.end(),
                                      [&](std::string_view op) { return text.substr(at, op.size()) == op; });
    if (matched == operators.end()) {
      ++at;
      continue;
    }
    parts.emplace_back(text.substr(start, at - start));
    parts.emplace_back(*matched);
    at += matched->size();
    start = at;
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

AchievementEffect::AchievementEffect(std::string_view item) {
  const auto parts = split(item, COUNTER_OPERATORS);
  // Three parts mean exactly one operator: "count+=2" gives "count", "+=", "2". An item with no
  // operator, or with several, is read as an event call instead.
  if (parts.size() == 3) {
    _counterName = parts[0];
    _counterOperation = parts[1];
    _counterValue = parts[2];
    return;
  }
  const auto call = split(item, PARENTHESES);
  _eventName = call[0];
  // "name(5)" splits into five parts with the value at index 2. A plain "name" gives one part and
  // "name(5" three, so neither gets a value.
  if (call.size() > 3) _eventValue = call[2];
}

double AchievementEffect::getNumber(const AchievementCounters& counters, const std::any& data, const std::string& operand) {
  if (const auto counter = counters.find(operand); counter != counters.end()) return counter->second;
  if (const auto field = AchievementFields::find(data, operand)) return numberOf(*field);
  return platform::number::fromText(operand);
}

std::string AchievementEffect::getString(const AchievementCounters& counters, const std::any& data,
                                         const std::string& operand) {
  if (const auto counter = counters.find(operand); counter != counters.end()) return Logger::toText(counter->second);
  if (const auto field = AchievementFields::find(data, operand)) return textOf(*field);
  return operand;
}

void AchievementEffect::run(AchievementTracker& tracker, AchievementCounters& counters, const std::any& data) const {
  if (!_counterOperation.empty()) {
    runCounterOperation(counters, data);
  } else if (isEndEvent(_eventName)) {
    tracker.dispatchAchievementProgressEvent(_eventName, progress(counters));
  } else {
    tracker.triggerEventHandler(_eventName, data);
  }
}

void AchievementEffect::runCounterOperation(AchievementCounters& counters, const std::any& data) const {
  // Operations change existing counters only; an unknown name is ignored and does not create one.
  const auto counter = counters.find(_counterName);
  if (counter == counters.end()) return;
  // The operand is copied before the counter changes, so "n+=n" with n at 3 gives 6.
  const double operand = getNumber(counters, data, _counterValue);
  double& value = counter->second;
  if (_counterOperation == "=") value = operand;
  else if (_counterOperation == "+=") value += operand;
  else if (_counterOperation == "-=") value -= operand;
  else if (_counterOperation == "*=") value *= operand;
  else if (_counterOperation == "/=") value /= operand;
  else value = std::fmod(value, operand);  // "%=": the sign of the counter
}

// A counter named by the value wins unless it converts to 0. Otherwise the value itself is read as
// a number, so "25" without such a counter reports 25. An absent value is treated as empty text.
int AchievementEffect::progress(const AchievementCounters& counters) const {
  const std::string value = _eventValue.value_or("");
  if (const auto counter = counters.find(value); counter != counters.end()) {
    if (const int fromCounter = platform::number::toInt32(counter->second); fromCounter != 0) return fromCounter;
  }
  return platform::number::toInt32(platform::number::fromText(value));
}

}  // namespace pelloria
