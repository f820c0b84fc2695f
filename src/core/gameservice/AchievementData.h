#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pelloria {

class GoogleGamesManager;

// A record of the game service that the provider keeps and hands out by reference: the
// constructor's fields and every getter are open, the other fields only the provider sets.
class AchievementData {
 public:
  AchievementData(std::string name, std::string achievementId, std::string description)
      : _name(std::move(name)), _achievementId(std::move(achievementId)), _description(std::move(description)) {}

  const std::string& name() const { return _name; }
  const std::string& achievementId() const { return _achievementId; }
  const std::string& description() const { return _description; }
  double lastUpdated() const { return _lastUpdated; }
  std::int32_t type() const { return _type; }
  std::int32_t currentSteps() const { return _currentSteps; }
  std::int32_t totalSteps() const { return _totalSteps; }
  bool isHidden() const { return _isHidden; }
  double percent() const { return _percent; }
  bool completed() const { return _completed; }

 private:
  friend class GoogleGamesManager;
  std::string _name;
  std::string _achievementId;
  std::string _description;
  double _lastUpdated = 0;
  std::int32_t _type = 0;
  std::int32_t _currentSteps = 0;
  std::int32_t _totalSteps = 0;
  bool _isHidden = false;
  double _percent = 0;
  bool _completed = false;
  double _tempPercent = 0;  // a fractional report's percent until the service confirms it
};

using AchievementList = std::vector<std::shared_ptr<AchievementData>>;

}  // namespace pelloria
