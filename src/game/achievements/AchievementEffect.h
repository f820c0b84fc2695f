#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

class AchievementTracker;

using AchievementCounters = std::map<std::string, double, std::less<>>;

// One item of a rule's effect list: a counter operation ("counter+=operand") or an event call
// ("name(value)", "name()", "name"). Items are taken as written: nothing is trimmed.
class AchievementEffect {
 public:
  explicit AchievementEffect(std::string_view item);
  virtual ~AchievementEffect() = default;

  void run(AchievementTracker& tracker, AchievementCounters& counters, const std::any& data) const;
  virtual void destroy() {}

  // An operand as a number: a counter of the achievement, else a field of the data that holds
  // a value, else the text itself read as a number.
  static double getNumber(const AchievementCounters& counters, const std::any& data, const std::string& operand);
  // The same operand as a text.
  static std::string getString(const AchievementCounters& counters, const std::any& data, const std::string& operand);

  // The text cut at every operator, tried in the given order at each position, keeping the
  // operators as parts.
  static std::vector<std::string> split(std::string_view text, const std::vector<std::string_view>& operators);

 protected:
  AchievementEffect() = default;

  std::string _counterName;
  std::string _counterOperation;
  std::string _counterValue;
  std::string _eventName;
  std::optional<std::string> _eventValue;

 private:
  void runCounterOperation(AchievementCounters& counters, const std::any& data) const;
  int progress(const AchievementCounters& counters) const;
};

}  // namespace pelloria
